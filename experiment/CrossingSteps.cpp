#include "CrossingSteps.h"

#include "PointStep.h"
#include "Theory.h"

#include <cmath>

namespace experiment {

int RefillPeriodSteps(double fallPx)
{
    if (!(fallPx > 0.0) || fallPx >= 1.0)
        return 1;
    // The newest row's y as the step computes it, one addition per step.
    int steps = 0;
    for (double y = 0.0; y < 1.0; y += fallPx)
        ++steps;
    return steps + 1;
}

int FreshSettleSteps(const PointSettings& point, int stepMs)
{
    const double fall = FallPerStepPx(point, stepMs);
    return 1 + static_cast<int>(std::ceil(point.height / fall)) + 1;
}

int WakeSettleSteps(const PointSettings& point, int stepMs)
{
    const double fall = FallPerStepPx(point, stepMs);
    return static_cast<int>(std::ceil(PersonSizeFor(point.width).heightPx / fall)) + 1;
}

long long WalkSteps(const PointSettings& point, int stepMs)
{
    const double dx = point.personSpeed * PxPerMmAt(point.width) * stepMs;
    long long steps = 0;
    for (double x = PointBody(point).StartX(); x < point.width; x += dx)
        ++steps;
    return steps;
}

} // namespace experiment
