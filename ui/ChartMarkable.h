#pragma once

#include "experiment/SweepModes.h"

#include <cstddef>
#include <vector>

// Which points of a sweep's summaries the window's chart may mark as the fewest (or least
// water), for either mode: a point whose crossings have all finished, and only when its
// neighbours in the plan (the next slower and faster speed of its curve, which the plan
// keeps beside it) have too. The last finished speed of a running or cancelled sweep is
// lowest only because the faster ones are still to come. A finished sweep marks as the
// tool does.
template <class Mode>
auto MarkableWhenFinished(const typename Mode::Plan& plan, const std::vector<typename Mode::Summary>& summaries)
{
    std::vector<std::size_t> counts(plan.points.size(), 0);
    for (const typename Mode::Summary& summary : summaries)
        counts[summary.point] = summary.count;
    const auto whole = [&plan, counts = std::move(counts)](std::size_t point) {
        return plan.repeats > 1 && counts[point] == static_cast<std::size_t>(plan.repeats);
    };
    return [&plan, whole](const typename Mode::Summary& summary) {
        const std::size_t at = summary.point;
        const bool slowerDone = at == 0 || !Mode::SameCurve(plan.points[at - 1], plan.points[at]) || whole(at - 1);
        const bool fasterDone =
            at + 1 == plan.points.size() || !Mode::SameCurve(plan.points[at + 1], plan.points[at]) || whole(at + 1);
        return whole(at) && slowerDone && fasterDone;
    };
}
