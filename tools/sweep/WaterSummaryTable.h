#pragma once

#include "experiment/WaterSummary.h"
#include "experiment/WaterSweep.h"
#include "settings/SweepSettings.h"

#include <string>
#include <vector>

namespace sweep {

// What each rain rate of the sweep is: its liquid water content, drops per m^3 and
// mass-weighted fall speed, and for Marshall-Palmer the intercept that gives the rate.
std::string RainLines(const SweepSettings& settings, const experiment::WaterPlan& plan);

// The summary as a table for people, in mL with 95 % intervals, the faces, the box formula
// with ratio and z, the rain's lines, and the speed of the least water of each curve.
std::string WaterSummaryTable(const SweepSettings& settings, const experiment::WaterPlan& plan,
                              const std::vector<experiment::WaterSummary>& summaries, std::size_t finished,
                              std::size_t total);

} // namespace sweep
