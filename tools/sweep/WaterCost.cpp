#include "tools/sweep/WaterCost.h"

#include "experiment/OrderedRun.h"
#include "experiment/SweepCost.h"
#include "tools/sweep/RunCost.h"
#include "tools/sweep/SweepOptions.h"
#include "tools/sweep/ToolExit.h"

#include <string>

namespace sweep {
namespace {

constexpr double kCoreSecondsPerCrossing = 3e-3;      // s, whatever the walk
constexpr double kCoreSecondsPerWalkSecond = 2.7e-4;  // s of one core per s of walk
// The pixel mode's bound, in core seconds: a year of one core.
constexpr double kMostCoreSeconds = experiment::kMaxPixelSteps / experiment::kPixelStepsPerCoreSecond;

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

void CheckWaterCost(const experiment::WaterPlan& plan, int jobs, bool quiet, const char* what)
{
    const double coreSeconds = WaterCoreSeconds(plan);
    const std::string size = std::to_string(experiment::CrossingCount(plan)) + " crossings";
    if (coreSeconds > kMostCoreSeconds)
        throw UsageError(std::string(what) + "'s " + size + " would take some " + Duration(coreSeconds) +
                         " of one core; make it smaller (fewer speeds, --repeats or a shorter --distance)");
    NoteLongRun(size, coreSeconds, jobs, quiet);
}

} // namespace sweep
