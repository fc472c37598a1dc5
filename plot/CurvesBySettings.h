#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

namespace plot {

// One curve of either mode's summaries: its settings and its points.
template <class Summary>
struct CurveOf {
    decltype(Summary::settings) like;
    std::vector<const Summary*> points; // by speed
};

// A chart's points gathered into curves: one curve for each set of settings `same`
// holds alike (in the order each first appears), its points sorted by the person's speed,
// ties kept in the order given. `Curve` has `like` (the settings) and `points` (pointers
// into `summaries`, which must outlive the curves).
template <class Curve, class Summary, class Same>
std::vector<Curve> CurvesBySettings(const std::vector<Summary>& summaries, Same same)
{
    std::vector<Curve> curves;
    for (const Summary& summary : summaries) {
        auto curve = std::find_if(curves.begin(), curves.end(),
                                  [&](const Curve& known) { return same(known.like, summary.settings); });
        if (curve == curves.end()) {
            curves.push_back({summary.settings, {}});
            curve = std::prev(curves.end());
        }
        curve->points.push_back(&summary);
    }
    for (Curve& curve : curves) {
        std::stable_sort(curve.points.begin(), curve.points.end(), [](const auto* a, const auto* b) {
            return a->settings.personSpeed < b->settings.personSpeed;
        });
    }
    return curves;
}

} // namespace plot
