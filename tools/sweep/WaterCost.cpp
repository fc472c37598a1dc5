#include "tools/sweep/WaterCost.h"

#include "experiment/OrderedRun.h"

#include <string>

namespace sweep {
namespace {

constexpr double kCoreSecondsPerCrossing = 3e-3;      // s, whatever the walk
constexpr double kCoreSecondsPerWalkSecond = 2.7e-4;  // s of one core per s of walk

} // namespace

double WaterCoreSeconds(const experiment::WaterPlan& plan)
{
    double walkSeconds = 0.0;
    for (const experiment::WaterPoint& point : plan.points)
        walkSeconds += point.distance / point.personSpeed;
    const double repeats = plan.repeats > 0 ? static_cast<double>(plan.repeats) : 0.0;
    return repeats * (static_cast<double>(plan.points.size()) * kCoreSecondsPerCrossing +
                      walkSeconds * kCoreSecondsPerWalkSecond);
}

RunCost CostOf(const experiment::WaterPlan& plan)
{
    return {std::to_string(experiment::CrossingCount(plan)) + " crossings", WaterCoreSeconds(plan),
            " (fewer speeds, --repeats or a shorter --distance)"};
}

} // namespace sweep
