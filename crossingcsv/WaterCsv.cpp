#include "crossingcsv/WaterCsv.h"

#include "crossingcsv/CrossingCsv.h"
#include "crossingcsv/Rows.h"
#include "experiment/PointBody.h"

#include <algorithm>

namespace sweep {

ShapeColumns ShapeColumnsOf(const experiment::WaterPlan& plan)
{
    const bool parts = std::any_of(plan.points.begin(), plan.points.end(),
                                   [](const experiment::WaterPoint& point) { return point.body3d != nullptr; });
    const bool any = std::any_of(plan.points.begin(), plan.points.end(),
                                 [](const experiment::WaterPoint& point) { return !experiment::IsPlainBox(point); });
    return parts ? ShapeColumns::Parts : any ? ShapeColumns::Shown : ShapeColumns::Left;
}

std::string WaterCrossingColumns(ShapeColumns shapes)
{
    return CrossingColumnsOf<experiment::WaterMode>(shapes);
}

std::string WaterCrossingRow(const experiment::WaterPlan& plan, const experiment::WaterCrossingResult& result,
                             ShapeColumns shapes)
{
    return CrossingRowOf<experiment::WaterMode>(plan, result, shapes);
}

std::string WaterSummaryColumns(ShapeColumns shapes)
{
    return SummaryColumnsOf<experiment::WaterMode>(shapes);
}

std::string WaterSummaryRow(const experiment::WaterSummary& summary, ShapeColumns shapes)
{
    return SummaryRowOf<experiment::WaterMode>(summary, shapes);
}

} // namespace sweep
