#include "FewestMark.h"

#include "PointSummary.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace experiment {

namespace {

// Whether `higher` lies above `lowest` by more than the noise of the two means.
bool AboveBeyondNoise(const CurvePoint& lowest, const CurvePoint& higher)
{
    if (lowest.count < 2 || higher.count < 2 || std::isnan(lowest.standardError) ||
        std::isnan(higher.standardError))
        return false;
    const double a = lowest.standardError * lowest.standardError;
    const double b = higher.standardError * higher.standardError;
    const double gap = higher.mean - lowest.mean;
    if (a + b == 0.0)
        return gap > 0.0;
    // Welch-Satterthwaite degrees of freedom, rounded down (the safer side).
    const double degrees = (a + b) * (a + b) /
        (a * a / static_cast<double>(lowest.count - 1) + b * b / static_cast<double>(higher.count - 1));
    const double t = StudentT975(static_cast<std::size_t>(std::max(1.0, std::floor(degrees))));
    return gap > t * std::sqrt(a + b);
}

} // namespace

FewestFinding FindFewest(const std::vector<CurvePoint>& curve)
{
    if (curve.empty())
        throw std::invalid_argument("a curve without points has no fewest");
    std::vector<std::size_t> bySpeed(curve.size());
    std::iota(bySpeed.begin(), bySpeed.end(), std::size_t{0});
    std::stable_sort(bySpeed.begin(), bySpeed.end(),
                     [&curve](std::size_t a, std::size_t b) { return curve[a].speed < curve[b].speed; });
    std::size_t place = 0; // in speed order
    for (std::size_t k = 1; k < bySpeed.size(); ++k)
        if (curve[bySpeed[k]].mean < curve[bySpeed[place]].mean)
            place = k;

    FewestFinding finding;
    finding.lowest = bySpeed[place];
    if (curve.size() < 2)
        return finding;
    const CurvePoint& lowest = curve[finding.lowest];
    const bool belowSlower = place == 0 || AboveBeyondNoise(lowest, curve[bySpeed[place - 1]]);
    const bool belowFaster = place + 1 == bySpeed.size() || AboveBeyondNoise(lowest, curve[bySpeed[place + 1]]);
    if (belowSlower && belowFaster)
        finding.marked = finding.lowest;
    return finding;
}

} // namespace experiment
