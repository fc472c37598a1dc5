#pragma once

#include "experiment/WaterSummary.h"
#include "plot/ChartTexts.h"

#include <QString>

#include <functional>
#include <vector>

namespace plot {

// Mean water (mL) against person speed with 95 % intervals, one series per setting of
// everything but the speed, each with its theory as a curve (the box formula for the
// upright box) and its least-water point marked where it lies below its neighbours beyond
// noise (experiment::FindFewest). Settings all series share go into the subtitle, then `note`.
// `markable` says which points may be marked (empty: every one), as MakeSweepChart's.
Chart MakeWaterChart(const std::vector<experiment::WaterSummary>& summaries, const QString& note,
                     const ChartTexts& texts = WaterChartTexts(),
                     const std::function<bool(const experiment::WaterSummary&)>& markable = {});

} // namespace plot
