#include "PointStatistics.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace experiment {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

PredictionCheck CheckPrediction(const PointStatistics& statistics, double predicted)
{
    PredictionCheck check;
    check.predicted = predicted;
    check.ratio = statistics.mean / predicted;
    check.z = statistics.count >= 2 ? (statistics.mean - predicted) / statistics.standardError : kNaN;
    return check;
}

void RunningStatistics::Add(double value)
{
    ++m_count;
    const double delta = value - m_mean;
    m_mean += delta / static_cast<double>(m_count);
    m_m2 += delta * (value - m_mean);
}

PointStatistics RunningStatistics::Of(std::size_t point) const
{
    PointStatistics statistics;
    statistics.point = point;
    statistics.count = m_count;
    statistics.mean = m_mean;
    const double n = static_cast<double>(m_count);
    statistics.stddev = m_count >= 2 ? std::sqrt(m_m2 / (n - 1)) : 0.0;
    statistics.standardError = statistics.stddev / std::sqrt(n);
    const double half = StudentT975(m_count - 1) * statistics.standardError;
    statistics.low95 = std::isnan(half) ? half : std::max(0.0, m_mean - half);
    statistics.high95 = m_mean + half;
    return statistics;
}

double StudentT975(std::size_t degrees)
{
    if (degrees < 1)
        return kNaN;
    // The tables up to 30 degrees of freedom; beyond, the Cornish-Fisher expansion of the
    // quantile in powers of 1/degrees (Abramowitz & Stegun 26.7.5), within 1e-5 there.
    static constexpr double kTable[] = {
        12.706204736, 4.302652730, 3.182446305, 2.776445105, 2.570581836, 2.446911851,
        2.364624252,  2.306004135, 2.262157163, 2.228138852, 2.200985160, 2.178812830,
        2.160368656,  2.144786688, 2.131449546, 2.119905299, 2.109815578, 2.100922040,
        2.093024054,  2.085963447, 2.079613845, 2.073873068, 2.068657610, 2.063898562,
        2.059538553,  2.055529439, 2.051830516, 2.048407142, 2.045229642, 2.042272456};
    if (degrees <= std::size(kTable))
        return kTable[degrees - 1];
    const double z = 1.959963984540054;
    const double n = static_cast<double>(degrees);
    const double z2 = z * z;
    const double g1 = (z2 + 1) * z / 4;
    const double g2 = ((5 * z2 + 16) * z2 + 3) * z / 96;
    const double g3 = (((3 * z2 + 19) * z2 + 17) * z2 - 15) * z / 384;
    const double g4 = ((((79 * z2 + 776) * z2 + 1482) * z2 - 1920) * z2 - 945) * z / 92160;
    return z + g1 / n + g2 / (n * n) + g3 / (n * n * n) + g4 / (n * n * n * n);
}

} // namespace experiment
