#include "PointSummary.h"

namespace experiment {

SummaryBuilder::SummaryBuilder(const SweepPlan& plan)
    : m_points(plan.points), m_sums(plan.points.size())
{
}

void SummaryBuilder::Add(const CrossingResult& result)
{
    Sums& sums = m_sums.at(result.point);
    sums.hits.Add(result.hits);
    sums.predicted = result.predicted;
}

std::vector<PointSummary> SummaryBuilder::Summaries() const
{
    std::vector<PointSummary> summaries;
    for (std::size_t point = 0; point < m_sums.size(); ++point) {
        const Sums& sums = m_sums[point];
        if (sums.hits.Count() == 0)
            continue;
        PointSummary summary;
        static_cast<PointStatistics&>(summary) = sums.hits.Of(point);
        summary.settings = m_points[point];
        summary.nominal = CheckPrediction(summary, sums.predicted.nominal);
        summary.steadyDensity = CheckPrediction(summary, sums.predicted.steadyDensity);
        summary.stepModel = CheckPrediction(summary, sums.predicted.stepModel);
        summaries.push_back(summary);
    }
    return summaries;
}

} // namespace experiment
