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

void NoteLongRun(const std::string& size, double coreSeconds, int jobs, bool quiet)
{
    const int cores = jobs > 0 ? jobs : experiment::AvailableCores();
    const double seconds = coreSeconds / cores;
    if (seconds >= kLongRunSeconds && !quiet)
        Complain("note: " + size + " will take about " + Duration(seconds) + " on " + std::to_string(cores) +
                 (cores == 1 ? " core" : " cores") + "; Ctrl+C stops it and keeps the finished ones");
}

void CheckCost(const experiment::SweepPlan& plan, const experiment::CrossingSelection& crossings, int jobs,
               bool quiet)
{
    const double share = static_cast<double>(crossings.Count()) /
                         std::max<double>(1.0, static_cast<double>(experiment::CrossingCount(plan)));
    const double pixelSteps = experiment::PlanPixelSteps(plan) * share;
    const double coreSeconds = pixelSteps / experiment::kPixelStepsPerCoreSecond;
    const std::string size = std::to_string(crossings.Count()) + " crossings";
    if (pixelSteps > experiment::kMaxPixelSteps)
        throw UsageError("the sweep's " + size + " would take some " + Duration(coreSeconds) +
                         " of one core; make it smaller, or split it into shards (--shard) on many machines");
    NoteLongRun(size, coreSeconds, jobs, quiet);
}

} // namespace sweep
