#pragma once

#include "ResultsStore.h"
#include "plot/Chart.h"

#include <vector>

// The charts of the program's windows, in Korean: what the main dialog's walks gave, one
// series per rain setting with its theory curve, and what a sweep gave, its means with
// 95 % intervals, the theory beside them and the fewest hits marked.

// The step interval the theory assumes for the main dialog's walks: its worker sleeps its
// 10 ms period twice per cycle, so its steps are about 20 ms long.
inline constexpr int kDialogStepMs = 20;

plot::Chart WalksChart(const std::vector<WalkResult>& walks);
plot::Chart SweepChart(const SweepRecord& sweep);

// The theory curve with the density the steady field keeps, sampled over person speeds
// from `fromSpeed` to `toSpeed` (m/s): hits against speed. Nothing for an empty or
// non-finite range, or a setting the step cannot run.
std::vector<QPointF> SteadyDensityCurve(const RainSetting& setting, double fromSpeed, double toSpeed, int stepMs);
