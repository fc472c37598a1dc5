#pragma once

#include "PointStatistics.h"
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

// Collects results as they arrive (in any order) and summarises each point that has any.
class SummaryBuilder {
public:
    explicit SummaryBuilder(const SweepPlan& plan);

    void Add(const CrossingResult& result);
    // One summary per point with at least one crossing, in point order.
    std::vector<PointSummary> Summaries() const;

private:
    struct Sums {
        RunningStatistics hits;
        Predictions predicted;
    };
    std::vector<PointSettings> m_points;
    std::vector<Sums> m_sums; // one per point
};

} // namespace experiment
