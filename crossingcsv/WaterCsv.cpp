#include "crossingcsv/WaterCsv.h"

#include "crossingcsv/CrossingCsv.h"
#include "experiment/PointBody.h"

#include <algorithm>
#include <array>

namespace sweep {
namespace {

// The columns that name a point's settings, in the order both kinds of row keep.
const char* const kPartColumns = ",water_head_ml,water_torso_ml,water_arms_ml,water_legs_ml";

void AppendWaterPoint(std::string& row, const experiment::WaterPoint& point, ShapeColumns shapes)
{
    for (const std::string& field :
         {FormatNumber(point.personSpeed), FormatNumber(point.rainRate), DropSizeText(point.dropDiameter),
          FormatNumber(point.body.height), FormatNumber(point.body.depth), FormatNumber(point.body.breadth)}) {
        row += ',';
        row += field;
    }
    if (shapes != ShapeColumns::Left) {
        const std::string shape = point.body3d ? point.body3d->name : std::string(experiment::ShapeName(point.shape));
        for (const std::string& field : {shape, FormatNumber(point.lean),
                                         FormatNumber(point.umbrellaRadius), FormatNumber(point.umbrellaHeight)}) {
            row += ',';
            row += field;
        }
    }
    for (const std::string& field :
         {FormatNumber(point.distance), FormatNumber(point.windSpeed), FormatNumber(point.crossWind)}) {
        row += ',';
        row += field;
    }
}

void AppendFaces(std::string& row, double front, double top, double back, double side, double umbrella,
                 ShapeColumns shapes, const std::array<double, 4>& byPart = {})
{
    for (const double water : {front, top, back, side}) {
        row += ',';
        row += FormatNumber(water);
    }
    if (shapes != ShapeColumns::Left)
        row += ',' + FormatNumber(umbrella);
    if (shapes == ShapeColumns::Parts)
        for (const double water : byPart)
            row += ',' + FormatNumber(water);
}

} // namespace

std::string DropSizeText(double dropDiameter)
{
    return dropDiameter > 0.0 ? FormatNumber(dropDiameter) : std::string("marshall-palmer");
}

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
    if (shapes == ShapeColumns::Left)
        return "crossing,speed,rain_rate,drop_size,body_height,body_depth,body_breadth,distance,wind,cross_wind,"
               "step_ms,repeat,seed,water_ml,water_front_ml,water_top_ml,water_back_ml,water_side_ml,seconds,"
               "predicted_water_ml\n";
    return std::string("crossing,speed,rain_rate,drop_size,body_height,body_depth,body_breadth,body_shape,lean,"
                       "umbrella_radius,umbrella_height,distance,wind,cross_wind,step_ms,repeat,seed,water_ml,"
                       "water_front_ml,water_top_ml,water_back_ml,water_side_ml,water_umbrella_ml") +
        (shapes == ShapeColumns::Parts ? kPartColumns : "") + ",seconds,predicted_water_ml\n";
}

std::string WaterCrossingRow(const experiment::WaterPlan& plan, const experiment::WaterCrossingResult& result,
                             ShapeColumns shapes)
{
    std::string row = std::to_string(result.index);
    AppendWaterPoint(row, plan.points[result.point], shapes);
    row += ',' + std::to_string(plan.stepMs) + ',' + std::to_string(result.repeat) + ',' +
        std::to_string(result.seed) + ',' + FormatNumber(result.taken.Total());
    const experiment::WaterTaken& taken = result.taken;
    AppendFaces(row, taken.front, taken.top, taken.back, taken.side, taken.umbrella, shapes, taken.byPart);
    row += ',' + FormatNumber(taken.seconds) + ',' + FormatNumber(result.predicted.Total()) + '\n';
    return row;
}

std::string WaterSummaryColumns(ShapeColumns shapes)
{
    if (shapes == ShapeColumns::Left)
        return "point,speed,rain_rate,drop_size,body_height,body_depth,body_breadth,distance,wind,cross_wind,count,"
               "water_ml,sd_ml,low95_ml,high95_ml,water_front_ml,water_top_ml,water_back_ml,water_side_ml,"
               "predicted_water_ml,ratio,z\n";
    return std::string("point,speed,rain_rate,drop_size,body_height,body_depth,body_breadth,body_shape,lean,"
                       "umbrella_radius,umbrella_height,distance,wind,cross_wind,count,water_ml,sd_ml,low95_ml,"
                       "high95_ml,water_front_ml,water_top_ml,water_back_ml,water_side_ml,water_umbrella_ml") +
        (shapes == ShapeColumns::Parts ? kPartColumns : "") + ",predicted_water_ml,ratio,z\n";
}

std::string WaterSummaryRow(const experiment::WaterSummary& summary, ShapeColumns shapes)
{
    std::string row = std::to_string(summary.point);
    AppendWaterPoint(row, summary.settings, shapes);
    row += ',' + std::to_string(summary.count);
    for (const double value : {summary.mean, summary.stddev, summary.low95, summary.high95})
        row += ',' + FormatNumber(value);
    AppendFaces(row, summary.faces.front, summary.faces.top, summary.faces.back, summary.faces.side,
                summary.faces.umbrella, shapes, summary.faces.byPart);
    for (const double value : {summary.predicted.predicted, summary.predicted.ratio, summary.predicted.z})
        row += ',' + FormatNumber(value);
    row += '\n';
    return row;
}

} // namespace sweep
