#include "crossingcsv/WaterCsv.h"

#include "crossingcsv/CrossingCsv.h"

namespace sweep {
namespace {

// The columns that name a point's settings, in the order both kinds of row keep.
void AppendWaterPoint(std::string& row, const experiment::WaterPoint& point)
{
    for (const std::string& field :
         {FormatNumber(point.personSpeed), FormatNumber(point.rainRate), DropSizeText(point.dropDiameter),
          FormatNumber(point.body.height), FormatNumber(point.body.depth), FormatNumber(point.body.breadth),
          FormatNumber(point.distance), FormatNumber(point.windSpeed), FormatNumber(point.crossWind)}) {
        row += ',';
        row += field;
    }
}

void AppendFaces(std::string& row, double front, double top, double back, double side)
{
    for (const double water : {front, top, back, side}) {
        row += ',';
        row += FormatNumber(water);
    }
}

} // namespace

std::string DropSizeText(double dropDiameter)
{
    return dropDiameter > 0.0 ? FormatNumber(dropDiameter) : std::string("marshall-palmer");
}

std::string WaterCrossingColumns()
{
    return "crossing,speed,rain_rate,drop_size,body_height,body_depth,body_breadth,distance,wind,cross_wind,"
           "step_ms,repeat,seed,water_ml,water_front_ml,water_top_ml,water_back_ml,water_side_ml,seconds,"
           "predicted_water_ml\n";
}

std::string WaterCrossingRow(const experiment::WaterPlan& plan, const experiment::WaterCrossingResult& result)
{
    std::string row = std::to_string(result.index);
    AppendWaterPoint(row, plan.points[result.point]);
    row += ',' + std::to_string(plan.stepMs) + ',' + std::to_string(result.repeat) + ',' +
        std::to_string(result.seed) + ',' + FormatNumber(result.taken.Total());
    const experiment::WaterTaken& taken = result.taken;
    AppendFaces(row, taken.front, taken.top, taken.back, taken.side);
    row += ',' + FormatNumber(taken.seconds) + ',' + FormatNumber(result.predicted.Total()) + '\n';
    return row;
}

std::string WaterSummaryColumns()
{
    return "point,speed,rain_rate,drop_size,body_height,body_depth,body_breadth,distance,wind,cross_wind,count,"
           "water_ml,sd_ml,low95_ml,high95_ml,water_front_ml,water_top_ml,water_back_ml,water_side_ml,"
           "predicted_water_ml,ratio,z\n";
}

std::string WaterSummaryRow(const experiment::WaterSummary& summary)
{
    std::string row = std::to_string(summary.point);
    AppendWaterPoint(row, summary.settings);
    row += ',' + std::to_string(summary.count);
    for (const double value : {summary.mean, summary.stddev, summary.low95, summary.high95})
        row += ',' + FormatNumber(value);
    AppendFaces(row, summary.faces.front, summary.faces.top, summary.faces.back, summary.faces.side);
    for (const double value : {summary.predicted.predicted, summary.predicted.ratio, summary.predicted.z})
        row += ',' + FormatNumber(value);
    row += '\n';
    return row;
}

} // namespace sweep
