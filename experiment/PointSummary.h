#pragma once

#include "PointStatistics.h"
#include "PointSummaries.h"
#include "SweepPlan.h"
#include "SweepRunner.h"
#include "Theory.h"

#include <cstddef>
#include <vector>

namespace experiment {

// What the crossings of one pixel point gave (hits), beside the three predictions.
struct PointSummary : PointStatistics {
    PointSettings settings;
    PredictionCheck nominal;
    PredictionCheck steadyDensity;
    PredictionCheck stepModel;
};

// A pixel point's sums beyond its hits: the predictions, the same for all its crossings.
struct HitsSums {
    using Plan = SweepPlan;
    using Point = PointSettings;
    using Result = CrossingResult;
    using Summary = PointSummary;

    static double Taken(const CrossingResult& result) { return result.hits; }
    void Add(const CrossingResult& result) { predicted = result.predicted; }
    void Finish(PointSummary& summary) const;

    Predictions predicted;
};

using SummaryBuilder = PointSummaries<HitsSums>;

} // namespace experiment
