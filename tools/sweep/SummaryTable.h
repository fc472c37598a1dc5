#pragma once

#include "experiment/PointSummary.h"
#include "experiment/SweepPlan.h"
#include "experiment/WaterSummary.h"
#include "experiment/WaterSweep.h"
#include "settings/SweepSettings.h"

#include <string>
#include <vector>

namespace sweep {

// The summary as a table for people, in either mode: one line per point, with only the
// settings that vary as columns (the others are said once in the heading), its mean and
// 95 % interval and the mode's predictions or faces, and the speed of the fewest hits (the
// least water) of each curve at the end. `finished` of `total` crossings went into it;
// `expected` holds each point's crossings in the run (by point index). A point with fewer
// is cut short: its count reads "done/planned", and the fewest of a curve are taken from
// its finished points alone (the theory's over every speed asked).
std::string SummaryTable(const SweepSettings& settings, const experiment::SweepPlan& plan,
                         const std::vector<experiment::PointSummary>& summaries,
                         const std::vector<std::size_t>& expected, std::size_t finished, std::size_t total);
std::string SummaryTable(const SweepSettings& settings, const experiment::WaterPlan& plan,
                         const std::vector<experiment::WaterSummary>& summaries,
                         const std::vector<std::size_t>& expected, std::size_t finished, std::size_t total);

// "ellipse body", "box body leaning 10 deg": the person of a shaped pixel sweep, named in
// its table and plot; empty for the upright box, whose table and plot are as they always
// were.
std::string ShapeWords(const experiment::SweepPlan& plan);

} // namespace sweep
