#include "tools/sweep/AnswerCost.h"

#include "tools/sweep/RunCost.h"
#include "tools/sweep/WaterCost.h"

#include <string>

namespace sweep {
namespace {

// The plan's curves (its points at its first speed), each at the two speeds compared.
template <class Plan>
Plan ComparedPlan(const Plan& plan, std::pair<double, double> speeds)
{
    Plan compared = plan;
    compared.points.clear();
    for (const auto& point : plan.points) {
        if (point.personSpeed != plan.points.front().personSpeed)
            continue;
        for (const double speed : {speeds.first, speeds.second}) {
            compared.points.push_back(point);
            compared.points.back().personSpeed = speed;
        }
    }
    return compared;
}

} // namespace

void CheckCompareCost(const experiment::SweepPlan& plan, std::pair<double, double> speeds, int jobs)
{
    const experiment::SweepPlan compared = ComparedPlan(plan, speeds);
    RunCost cost = CostOf(compared, experiment::CrossingCount(compared));
    cost.size.clear();
    cost.smaller = " (--repeats, fewer curves)";
    CheckCost(cost, "--compare", jobs, true);
}

void CheckCompareCost(const experiment::WaterPlan& plan, std::pair<double, double> speeds, int jobs)
{
    CheckCost(CostOf(ComparedPlan(plan, speeds)), "--compare", jobs, true);
}

} // namespace sweep
