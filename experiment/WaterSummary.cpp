#include "WaterSummary.h"

#include <cmath>
#include <limits>

namespace experiment {

WaterSummaryBuilder::WaterSummaryBuilder(const WaterPlan& plan) : m_points(plan.points), m_sums(plan.points.size()) {}

void WaterSummaryBuilder::Add(const WaterCrossingResult& result)
{
    Sums& sums = m_sums.at(result.point);
    const double total = result.taken.Total();
    ++sums.count;
    const double delta = total - sums.mean;
    sums.mean += delta / static_cast<double>(sums.count);
    sums.m2 += delta * (total - sums.mean);
    sums.faces.front += result.taken.front;
    sums.faces.top += result.taken.top;
    sums.faces.back += result.taken.back;
    sums.faces.side += result.taken.side;
    sums.faces.umbrella += result.taken.umbrella;
    for (std::size_t g = 0; g < sums.faces.byPart.size(); ++g)
        sums.faces.byPart[g] += result.taken.byPart[g];
    sums.predicted = result.predicted;
}

std::vector<WaterSummary> WaterSummaryBuilder::Summaries() const
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    std::vector<WaterSummary> summaries;
    for (std::size_t point = 0; point < m_sums.size(); ++point) {
        const Sums& sums = m_sums[point];
        if (sums.count == 0)
            continue;
        const double n = static_cast<double>(sums.count);
        WaterSummary summary;
        summary.point = point;
        summary.settings = m_points[point];
        summary.count = sums.count;
        summary.mean = sums.mean;
        summary.stddev = sums.count >= 2 ? std::sqrt(sums.m2 / (n - 1)) : 0.0;
        summary.standardError = summary.stddev / std::sqrt(n);
        const double half = StudentT975(sums.count - 1) * summary.standardError;
        summary.low95 = sums.mean - half;
        summary.high95 = sums.mean + half;
        summary.faces = BoxWater{sums.faces.front / n, sums.faces.top / n, sums.faces.back / n, sums.faces.side / n,
                                 sums.faces.umbrella / n};
        for (std::size_t g = 0; g < summary.faces.byPart.size(); ++g)
            summary.faces.byPart[g] = sums.faces.byPart[g] / n;
        summary.predictedFaces = sums.predicted;
        summary.predicted.predicted = sums.predicted.Total();
        summary.predicted.ratio = sums.mean / summary.predicted.predicted;
        summary.predicted.z =
            sums.count >= 2 ? (sums.mean - summary.predicted.predicted) / summary.standardError : kNaN;
        summaries.push_back(summary);
    }
    return summaries;
}

} // namespace experiment
