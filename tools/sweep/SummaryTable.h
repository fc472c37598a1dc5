#pragma once

#include "experiment/PointSummary.h"
#include "experiment/SweepPlan.h"
#include "settings/SweepSettings.h"

#include <string>
#include <vector>

namespace sweep {

// The summary as a table for people: one line per point, with only the settings that
// vary as columns (the others are in the heading), and the speed of the fewest hits of
// each curve at the end. `finished` of `total` crossings went into it.
std::string SummaryTable(const SweepSettings& settings, const experiment::SweepPlan& plan,
                         const std::vector<experiment::PointSummary>& summaries, std::size_t finished,
                         std::size_t total);

} // namespace sweep
