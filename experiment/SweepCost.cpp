#include "SweepCost.h"

#include "CrossingSteps.h"
#include "Theory.h"

#include <cmath>

namespace experiment {

double PlanPixelSteps(const SweepPlan& plan)
{
    const double repeats = plan.repeats > 0 ? plan.repeats : 0;
    const double perField = plan.crossingsPerField > 0 ? plan.crossingsPerField : 1;
    double total = 0.0;
    for (const PointSettings& point : plan.points) {
        const double fields = std::ceil(repeats / perField);
        const double steps = fields * FreshSettleSteps(point, plan.stepMs) +
                             (repeats - fields) * WakeSettleSteps(point, plan.stepMs) +
                             repeats * static_cast<double>(WalkSteps(point, plan.stepMs));
        total += steps * static_cast<double>(point.width) * static_cast<double>(point.height);
    }
    return total;
}

} // namespace experiment
