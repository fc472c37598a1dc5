#pragma once

#include "experiment/PointSummary.h"
#include "experiment/SweepPlan.h"
#include "plot/Chart.h"

#include <string>
#include <vector>

namespace sweep {

// The sweep's chart: mean hits against person speed with their 95 % intervals, one series
// per curve (rain, amount, wind and view), each with the step's expectation and the
// two-dimensional theory (with the steady field's real density) drawn as curves, and its
// fewest-hits point marked and its speed in the legend. `heading` names the run (the version and anything the
// series' labels leave out).
plot::Chart MakeSweepChart(const experiment::SweepPlan& plan, const std::vector<experiment::PointSummary>& summaries,
                           const std::string& heading);

} // namespace sweep
