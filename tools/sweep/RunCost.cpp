#include "tools/sweep/RunCost.h"

#include "experiment/SweepCost.h"
#include "experiment/SweepRunner.h"
#include "tools/sweep/SweepOptions.h"
#include "tools/sweep/ToolExit.h"

#include <algorithm>
#include <cstdio>

namespace sweep {
namespace {

// A run expected to take longer than this says so before it starts, s.
constexpr double kLongRunSeconds = 10 * 60;
// The most a run may take, s of one core: a year (the pixel mode's bound in pixel-steps).
constexpr double kMostCoreSeconds = experiment::kMaxPixelSteps / experiment::kPixelStepsPerCoreSecond;

std::string Rounded(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, value >= 100 ? "%.0f" : value >= 10 ? "%.1f" : "%.2g", value);
    return text;
}

} // namespace

std::string Duration(double seconds)
{
    if (seconds >= 2 * 365.0 * 86400)
        return Rounded(seconds / (365.0 * 86400)) + " years";
    if (seconds >= 2 * 86400)
        return Rounded(seconds / 86400) + " days";
    if (seconds >= 2 * 3600)
        return Rounded(seconds / 3600) + " hours";
    return Rounded(seconds / 60) + " minutes";
}

RunCost CostOf(const experiment::SweepPlan& plan, std::size_t crossings)
{
    const double share = static_cast<double>(crossings) /
                         std::max<double>(1.0, static_cast<double>(experiment::CrossingCount(plan)));
    const double pixelSteps = experiment::PlanPixelSteps(plan) * share;
    return {std::to_string(crossings) + " crossings", pixelSteps / experiment::kPixelStepsPerCoreSecond,
            ", or split it into shards (--shard) on many machines"};
}

void CheckCost(const RunCost& cost, const std::string& what, int jobs, bool quiet)
{
    if (cost.coreSeconds > kMostCoreSeconds)
        throw UsageError(what + (cost.size.empty() ? "" : "'s " + cost.size) + " would take some " +
                         Duration(cost.coreSeconds) + " of one core; make it smaller" + cost.smaller);
    const int cores = jobs > 0 ? jobs : experiment::AvailableCores();
    const double seconds = cost.coreSeconds / cores;
    if (seconds >= kLongRunSeconds && !quiet)
        Complain("note: " + cost.size + " will take about " + Duration(seconds) + " on " + std::to_string(cores) +
                 (cores == 1 ? " core" : " cores") + "; Ctrl+C stops it and keeps the finished ones");
}

} // namespace sweep
