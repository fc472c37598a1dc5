#pragma once

#include <cstddef>

namespace experiment {

// What the crossings of one point gave, in either mode's unit (hits, mL): never negative,
// so the interval stops at 0.
struct PointStatistics {
    std::size_t point = 0;
    std::size_t count = 0;  // crossings summed
    double mean = 0.0;
    double stddev = 0.0;    // sample standard deviation (n - 1); 0 for one crossing
    double standardError = 0.0;
    // The 95 % confidence interval of the mean, mean -+ t(0.975, n - 1) x standard error
    // (Student's t), its low end cut at 0 (what a crossing takes is never negative; few
    // crossings that differ much give an interval wider than the mean); NaN ends below
    // two crossings.
    double low95 = 0.0;
    double high95 = 0.0;
};

// A prediction beside the simulated mean.
struct PredictionCheck {
    double predicted = 0.0;
    double ratio = 0.0; // simulated mean / prediction
    double z = 0.0;     // (mean - prediction) / standard error; NaN below two crossings
};

PredictionCheck CheckPrediction(const PointStatistics& statistics, double predicted);

// Sums one point's crossings as they arrive (Welford's running mean and squared
// deviations, so that a million crossings lose no digits).
class RunningStatistics {
public:
    void Add(double value);
    std::size_t Count() const { return m_count; }
    PointStatistics Of(std::size_t point) const;

private:
    std::size_t m_count = 0;
    double m_mean = 0.0;
    double m_m2 = 0.0;
};

// The 0.975 quantile of Student's t with `degrees` degrees of freedom (12.706 for 1,
// 2.262 for 9, 1.960 in the limit); NaN below 1.
double StudentT975(std::size_t degrees);

} // namespace experiment
