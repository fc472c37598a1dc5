#pragma once

#include "SweepPlan.h"
#include "SweepRunner.h"
#include "Theory.h"

#include <cstddef>
#include <vector>

namespace experiment {

// A prediction beside the simulated mean.
struct PredictionCheck {
    double predicted = 0.0;
    double ratio = 0.0; // simulated mean / prediction
    double z = 0.0;     // (mean - prediction) / standard error; NaN below two crossings
};

// What the crossings of one point gave.
struct PointSummary {
    std::size_t point = 0;
    PointSettings settings;
    std::size_t count = 0;    // crossings summed
    double mean = 0.0;        // hits
    double stddev = 0.0;      // sample standard deviation (n - 1); 0 for one crossing
    double standardError = 0.0;
    // The 95 % confidence interval of the mean, mean -+ t(0.975, n - 1) x standard error
    // (Student's t), its low end cut at 0 hits (a count is never negative; few crossings
    // that differ much give an interval wider than the mean); NaN ends below two crossings.
    double low95 = 0.0;
    double high95 = 0.0;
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
        std::size_t count = 0;
        double mean = 0.0; // running mean and sum of squared deviations (Welford)
        double m2 = 0.0;
        Predictions predicted;
    };
    std::vector<PointSettings> m_points;
    std::vector<Sums> m_sums; // one per point
};

// The 0.975 quantile of Student's t with `degrees` degrees of freedom (12.706 for 1,
// 2.262 for 9, 1.960 in the limit); NaN below 1.
double StudentT975(std::size_t degrees);

} // namespace experiment
