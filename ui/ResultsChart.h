#pragma once

#include "ResultsStore.h"
#include "plot/Chart.h"

#include <cstddef>
#include <vector>

// The charts of the program's windows, in Korean: what the main dialog's walks gave, one
// series per rain setting with its theory curve, and what a sweep gave, its means with
// 95 % intervals, the theory beside them and the fewest hits marked.

// The step interval the theory assumes for the main dialog's walks: its worker sleeps its
// 10 ms period twice per cycle, so its steps are about 20 ms long.
inline constexpr int kDialogStepMs = 20;

// The first `earlierWalks` walks are earlier runs' and are shown as such.
// A walk far faster than the others (ten times the median speed, among three or more) is
// left off the chart, which says so in its subtitle, so that the rest are not squeezed
// against zero.
plot::Chart WalksChart(const std::vector<WalkResult>& walks, std::size_t earlierWalks = 0);
// How many walks WalksChart leaves off for that reason.
std::size_t WalksOffTheChart(const std::vector<WalkResult>& walks);
plot::Chart SweepChart(const SweepRecord& sweep);

// The theory curve with the density the steady field keeps, sampled over person speeds
// from `fromSpeed` to `toSpeed` (m/s): hits against speed. Nothing for an empty or
// non-finite range, or a setting the step cannot run.
std::vector<QPointF> SteadyDensityCurve(const RainSetting& setting, double fromSpeed, double toSpeed, int stepMs);
