#pragma once

#include "PointSummary.h"
#include "WaterSweep.h"

#include <vector>

namespace experiment {

// What the crossings of one physical point gave, mL, beside the box's continuous count.
struct WaterSummary {
    std::size_t point = 0;
    WaterPoint settings;
    std::size_t count = 0;
    double mean = 0.0; // total water, mL
    double stddev = 0.0;
    double standardError = 0.0;
    double low95 = 0.0; // the mean's 95 % interval (Student's t); NaN below two crossings
    double high95 = 0.0;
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
        std::size_t count = 0;
        double mean = 0.0; // Welford's running mean and squared deviations
        double m2 = 0.0;
        BoxWater faces; // sums
        BoxWater predicted;
    };
    std::vector<WaterPoint> m_points;
    std::vector<Sums> m_sums;
};

} // namespace experiment
