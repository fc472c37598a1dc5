#pragma once

#include "PointStatistics.h"

#include <cstddef>
#include <vector>

namespace experiment {

// Collects a sweep's crossings as they arrive (in any order) and summarises each point
// that has any, in either mode. The mode's `Sums` says what a crossing took
// (Taken, in its unit), what else it adds to its point's sums (Add: the water by face,
// the predictions) and how the summary is finished from them (Finish, with the count).
template <class Sums>
class PointSummaries {
public:
    using Plan = typename Sums::Plan;
    using Point = typename Sums::Point;
    using Result = typename Sums::Result;
    using Summary = typename Sums::Summary;

    explicit PointSummaries(const Plan& plan) : m_points(plan.points), m_sums(plan.points.size()) {}

    void Add(const Result& result)
    {
        PointSums& sums = m_sums.at(result.point);
        sums.statistics.Add(Sums::Taken(result));
        sums.more.Add(result);
    }

    // One summary per point with at least one crossing, in point order.
    std::vector<Summary> Summaries() const
    {
        std::vector<Summary> summaries;
        for (std::size_t point = 0; point < m_sums.size(); ++point) {
            const PointSums& sums = m_sums[point];
            if (sums.statistics.Count() == 0)
                continue;
            Summary summary;
            static_cast<PointStatistics&>(summary) = sums.statistics.Of(point);
            summary.settings = m_points[point];
            sums.more.Finish(summary);
            summaries.push_back(summary);
        }
        return summaries;
    }

private:
    struct PointSums {
        RunningStatistics statistics;
        Sums more;
    };
    std::vector<Point> m_points;
    std::vector<PointSums> m_sums; // one per point
};

} // namespace experiment
