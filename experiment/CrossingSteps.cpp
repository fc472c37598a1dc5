#include "CrossingSteps.h"

#include "PointStep.h"
#include "ShapeMask.h"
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
    // A shaped person starts one mask width left of the field, as the field places it; a
    // leaning box is wider than the upright one and so walks a little longer.
    const PersonSize size = PersonSizeFor(point.width);
    const double start = IsShaped(point) ? -ShapeMask(point.shape, point.lean, size.widthPx, size.heightPx).Columns()
                                         : PointBody(point).StartX();
    long long steps = 0;
    for (double x = start; x < point.width; x += dx)
        ++steps;
    return steps;
}

} // namespace experiment
