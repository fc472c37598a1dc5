#pragma once

#include "PointStatistics.h"
#include "PointSummaries.h"
#include "WaterSweep.h"

#include <vector>

namespace experiment {

// What the crossings of one physical point gave, mL, beside the box's continuous count.
struct WaterSummary : PointStatistics {
    WaterPoint settings;
    BoxWater faces;     // mean water by face (the side computed)
    BoxWater predictedFaces;
    PredictionCheck predicted; // against the box's total
};

// A physical point's sums beyond its total: the water by face, and the theory's.
struct WaterSums {
    using Plan = WaterPlan;
    using Point = WaterPoint;
    using Result = WaterCrossingResult;
    using Summary = WaterSummary;

    static double Taken(const WaterCrossingResult& result) { return result.taken.Total(); }
    void Add(const WaterCrossingResult& result);
    void Finish(WaterSummary& summary) const;

    BoxWater faces; // sums
    BoxWater predicted;
};

using WaterSummaryBuilder = PointSummaries<WaterSums>;

} // namespace experiment
