#pragma once

#include "experiment/WaterSummary.h"
#include "experiment/WaterSweep.h"
#include "tools/sweep/SweepOptions.h"

#include <string>
#include <vector>

namespace sweep {

// The physical mode's plan: every combination of speed (fastest), wind, cross wind and
// rain rate (outermost), each point `repeats` times. Throws UsageError, naming the
// setting, for what the engine cannot run.
experiment::WaterPlan MakeWaterPlan(const SweepSettings& settings);

// The lines that open a physical sweep's crossings and summary CSVs: the version, the
// command line, every setting with its unit, and that the side face is computed.
std::string WaterCsvHeader(const SweepSettings& settings, const experiment::WaterPlan& plan);

// What each rain rate of the sweep is: its liquid water content, drops per m^3 and
// mass-weighted fall speed, and for Marshall-Palmer the intercept that gives the rate.
std::string RainLines(const SweepSettings& settings, const experiment::WaterPlan& plan);

// The summary as a table for people, in mL with 95 % intervals, the faces, the box formula
// with ratio and z, the rain's lines, and the speed of the least water of each curve.
std::string WaterSummaryTable(const SweepSettings& settings, const experiment::WaterPlan& plan,
                              const std::vector<experiment::WaterSummary>& summaries, std::size_t finished,
                              std::size_t total);

} // namespace sweep
