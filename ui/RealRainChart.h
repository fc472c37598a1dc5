#pragma once

#include "experiment/WaterSweep.h"
#include "plot/Chart.h"

// The chart of the sweep window's "실제 비" mode, in Korean: the mean water per crossing
// (mL) against person speed with 95 % intervals, one series per setting, each with the box
// formula's curve and its least water marked; `plan` and how far it got in the subtitle.
// An empty plan gives the chart shown before the first sweep.
plot::Chart RealRainChart(const experiment::WaterPlan& plan, const std::vector<experiment::WaterCrossingResult>& crossings,
                          bool finished);
