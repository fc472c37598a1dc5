#include "crossingcsv/CrossingCsv.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace sweep {
namespace {

std::vector<std::string_view> SplitFields(std::string_view row)
{
    std::vector<std::string_view> fields;
    while (true) {
        const std::size_t comma = row.find(',');
        fields.push_back(row.substr(0, comma));
        if (comma == std::string_view::npos)
            return fields;
        row.remove_prefix(comma + 1);
    }
}

template <class Number>
Number ReadField(std::string_view field, const char* name)
{
    Number value{};
    const char* end = field.data() + field.size();
    const std::from_chars_result result = std::from_chars(field.data(), end, value);
    if (field.empty() || result.ec != std::errc() || result.ptr != end)
        throw CsvError(std::string("the ") + name + " \"" + std::string(field) + "\" is not a number");
    return value;
}

// A prediction: a number, or "nan" where a prediction does not apply.
double ReadPrediction(std::string_view field, const char* name)
{
    if (field == "nan")
        return std::nan("");
    return ReadField<double>(field, name);
}

// Appends the columns that name a point's settings, in the order both kinds of row keep:
// speed, rain_speed, wind, amount, width, height.
// speed, rain_speed, wind, amount, width, height, and body_shape and lean when shown.
void AppendPointSettings(std::string& row, const experiment::PointSettings& point, ShapeColumns shapes)
{
    for (const std::string& field :
         {FormatNumber(point.personSpeed), FormatNumber(point.rainSpeed), FormatNumber(point.windSpeed),
          std::to_string(point.rainAmount), std::to_string(point.width), std::to_string(point.height)}) {
        row += ',';
        row += field;
    }
    if (shapes == ShapeColumns::Shown) {
        row += ',';
        row += experiment::ShapeName(point.shape);
        row += ',';
        row += FormatNumber(point.lean);
    }
}

experiment::BodyShapeKind ReadShapeName(std::string_view field)
{
    for (const experiment::BodyShapeKind kind :
         {experiment::BodyShapeKind::Box, experiment::BodyShapeKind::Ellipse, experiment::BodyShapeKind::Figure}) {
        if (field == experiment::ShapeName(kind))
            return kind;
    }
    throw CsvError("the body_shape \"" + std::string(field) + "\" is not box, ellipse or figure");
}

constexpr const char* kShapeColumnNames = "body_shape,lean,";

} // namespace

ShapeColumns ShapeColumnsOf(const experiment::SweepPlan& plan)
{
    return experiment::IsShaped(plan) ? ShapeColumns::Shown : ShapeColumns::Left;
}

std::string CrossingColumns(ShapeColumns shapes)
{
    return std::string("crossing,speed,rain_speed,wind,amount,width,height,") +
           (shapes == ShapeColumns::Shown ? kShapeColumnNames : "") +
           "step_ms,repeat,seed,hits,seconds,predicted_nominal,predicted_steady,predicted_step\n";
}

std::string CrossingRow(const experiment::SweepPlan& plan, const experiment::CrossingResult& result,
                        ShapeColumns shapes)
{
    const experiment::PointSettings& point = plan.points[result.point];
    std::string row;
    const auto add = [&row](const std::string& field) {
        if (!row.empty())
            row += ',';
        row += field;
    };
    add(std::to_string(result.index));
    AppendPointSettings(row, point, shapes);
    add(std::to_string(plan.stepMs));
    add(std::to_string(result.repeat));
    add(std::to_string(result.seed));
    add(std::to_string(result.hits));
    add(FormatNumber(result.seconds));
    add(FormatNumber(result.predicted.nominal));
    add(FormatNumber(result.predicted.steadyDensity));
    add(FormatNumber(result.predicted.stepModel));
    row += '\n';
    return row;
}

CrossingRecord ParseCrossingRow(std::string_view row)
{
    if (row.ends_with('\n'))
        row.remove_suffix(1);
    std::vector<std::string_view> fields = SplitFields(row);
    if (fields.size() != 15 && fields.size() != 17)
        throw CsvError("a row has " + std::to_string(fields.size()) + " fields, not 15 (or 17 with the body's shape)");
    CrossingRecord record;
    if (fields.size() == 17) {
        record.shapes = ShapeColumns::Shown;
        record.point.shape = ReadShapeName(fields[7]);
        record.point.lean = ReadField<double>(fields[8], "lean");
        fields.erase(fields.begin() + 7, fields.begin() + 9);
    }
    record.result.index = ReadField<std::size_t>(fields[0], "crossing");
    record.point.personSpeed = ReadField<double>(fields[1], "speed");
    record.point.rainSpeed = ReadField<double>(fields[2], "rain_speed");
    record.point.windSpeed = ReadField<double>(fields[3], "wind");
    record.point.rainAmount = ReadField<int>(fields[4], "amount");
    record.point.width = ReadField<int>(fields[5], "width");
    record.point.height = ReadField<int>(fields[6], "height");
    record.stepMs = ReadField<int>(fields[7], "step_ms");
    record.result.repeat = ReadField<int>(fields[8], "repeat");
    record.result.seed = ReadField<std::uint32_t>(fields[9], "seed");
    record.result.hits = ReadField<int>(fields[10], "hits");
    record.result.seconds = ReadField<double>(fields[11], "seconds");
    record.result.predicted.nominal = ReadPrediction(fields[12], "predicted_nominal");
    record.result.predicted.steadyDensity = ReadPrediction(fields[13], "predicted_steady");
    record.result.predicted.stepModel = ReadPrediction(fields[14], "predicted_step");
    return record;
}

std::string SummaryColumns(ShapeColumns shapes)
{
    return std::string("point,speed,rain_speed,wind,amount,width,height,") +
           (shapes == ShapeColumns::Shown ? kShapeColumnNames : "") +
           "count,mean,sd,low95,high95,predicted_nominal,ratio_nominal,z_nominal,predicted_steady,ratio_steady,z_steady,"
           "predicted_step,ratio_step,z_step\n";
}

std::string SummaryRow(const experiment::PointSummary& summary, ShapeColumns shapes)
{
    const experiment::PointSettings& point = summary.settings;
    std::string row = std::to_string(summary.point);
    const auto add = [&row](const std::string& field) {
        row += ',';
        row += field;
    };
    AppendPointSettings(row, point, shapes);
    add(std::to_string(summary.count));
    add(FormatNumber(summary.mean));
    add(FormatNumber(summary.stddev));
    add(FormatNumber(summary.low95));
    add(FormatNumber(summary.high95));
    for (const experiment::PredictionCheck* check : {&summary.nominal, &summary.steadyDensity, &summary.stepModel}) {
        add(FormatNumber(check->predicted));
        add(FormatNumber(check->ratio));
        add(FormatNumber(check->z));
    }
    row += '\n';
    return row;
}

} // namespace sweep
