#include "WaterSummary.h"

namespace experiment {

WaterSummaryBuilder::WaterSummaryBuilder(const WaterPlan& plan) : m_points(plan.points), m_sums(plan.points.size()) {}

void WaterSummaryBuilder::Add(const WaterCrossingResult& result)
{
    Sums& sums = m_sums.at(result.point);
    sums.total.Add(result.taken.Total());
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
    std::vector<WaterSummary> summaries;
    for (std::size_t point = 0; point < m_sums.size(); ++point) {
        const Sums& sums = m_sums[point];
        if (sums.total.Count() == 0)
            continue;
        const double n = static_cast<double>(sums.total.Count());
        WaterSummary summary;
        static_cast<PointStatistics&>(summary) = sums.total.Of(point);
        summary.settings = m_points[point];
        summary.faces = BoxWater{sums.faces.front / n, sums.faces.top / n, sums.faces.back / n, sums.faces.side / n,
                                 sums.faces.umbrella / n};
        for (std::size_t g = 0; g < summary.faces.byPart.size(); ++g)
            summary.faces.byPart[g] = sums.faces.byPart[g] / n;
        summary.predictedFaces = sums.predicted;
        summary.predicted = CheckPrediction(summary, sums.predicted.Total());
        summaries.push_back(summary);
    }
    return summaries;
}

} // namespace experiment
