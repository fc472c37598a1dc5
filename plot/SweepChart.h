#pragma once

#include "experiment/PointSummary.h"
#include "plot/ChartTexts.h"

#include <QString>

#include <functional>
#include <vector>

namespace plot {

// The chart of a sweep's point summaries: mean hits against person speed with their 95 %
// intervals, one series per curve (rain, amount, wind and view: what SameCurve groups),
// each with the step's expectation and the two-dimensional theory (with the steady
// field's real density) as curves, its fewest-hits point marked (only where it lies below
// its neighbours beyond noise, experiment::FindFewest) and that point's speed in the
// series' label. The settings all series share go into the subtitle, followed by
// `note` (the run's other parameters). Summaries may come in any order and any number,
// so that a window can redraw the chart as points arrive.
// `markable` says which points may be marked (empty: every one): a point under way is drawn
// but never marked, so that a sweep running or cut short marks only what its finished
// points show.
Chart MakeSweepChart(const std::vector<experiment::PointSummary>& summaries, int stepMs, const QString& note,
                     const ChartTexts& texts = SweepChartTexts(),
                     const std::function<bool(const experiment::PointSummary&)>& markable = {});

} // namespace plot
