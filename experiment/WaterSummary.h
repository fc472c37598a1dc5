#pragma once

#include "PointStatistics.h"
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

class WaterSummaryBuilder {
public:
    explicit WaterSummaryBuilder(const WaterPlan& plan);
    void Add(const WaterCrossingResult& result);
    std::vector<WaterSummary> Summaries() const;

private:
    struct Sums {
        RunningStatistics total;
        BoxWater faces; // sums
        BoxWater predicted;
    };
    std::vector<WaterPoint> m_points;
    std::vector<Sums> m_sums;
};

} // namespace experiment
