#include "tools/sweep/SummaryJson.h"

#include "ShowerwalkVersion.h"
#include "experiment/BodyOutline.h"

#include <charconv>
#include <cmath>

namespace sweep {
namespace {

std::string Number(double value)
{
    if (!std::isfinite(value))
        return "null";
    char buffer[32];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string String(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string Prediction(const experiment::PredictionCheck& check)
{
    return "{\"predicted\": " + Number(check.predicted) + ", \"ratio\": " + Number(check.ratio) +
           ", \"z\": " + Number(check.z) + "}";
}

// What both modes' points hold: the count, whether it is whole, and the statistics.
std::string Statistics(const experiment::PointStatistics& summary, std::size_t expected)
{
    std::string text = ",\n     \"count\": " + std::to_string(summary.count);
    text += std::string(", \"finished\": ") + (summary.count >= expected ? "true" : "false");
    text += ", \"mean\": " + Number(summary.mean);
    text += ", \"sd\": " + Number(summary.stddev);
    text += ", \"standard_error\": " + Number(summary.standardError);
    text += ", \"low95\": " + Number(summary.low95);
    text += ", \"high95\": " + Number(summary.high95);
    return text;
}

std::string Point(const experiment::PointSummary& summary, std::size_t expected)
{
    const experiment::PointSettings& point = summary.settings;
    std::string text = "    {\"point\": " + std::to_string(summary.point);
    text += ", \"person_speed\": " + Number(point.personSpeed);
    text += ", \"rain_speed\": " + Number(point.rainSpeed);
    text += ", \"wind\": " + Number(point.windSpeed);
    text += ", \"amount\": " + std::to_string(point.rainAmount);
    text += ", \"width\": " + std::to_string(point.width);
    text += ", \"height\": " + std::to_string(point.height);
    text += Statistics(summary, expected);
    text += ",\n     \"step_model\": " + Prediction(summary.stepModel);
    text += ",\n     \"steady\": " + Prediction(summary.steadyDensity);
    text += ",\n     \"nominal\": " + Prediction(summary.nominal) + "}";
    return text;
}

std::string Point(const experiment::WaterSummary& summary, std::size_t expected)
{
    const experiment::WaterPoint& point = summary.settings;
    std::string text = "    {\"point\": " + std::to_string(summary.point);
    text += ", \"person_speed\": " + Number(point.personSpeed);
    text += ", \"rain_rate\": " + Number(point.rainRate);
    text += ", \"drop_size\": " + (point.dropDiameter > 0.0 ? Number(point.dropDiameter) : String("marshall-palmer"));
    text += ", \"body\": [" + Number(point.body.height) + ", " + Number(point.body.depth) + ", " +
            Number(point.body.breadth) + "]";
    text += ", \"body_shape\": " + String(std::string(experiment::ShapeName(point.shape)));
    text += ", \"lean\": " + Number(point.lean);
    text += ", \"umbrella\": [" + Number(point.umbrellaRadius) + ", " + Number(point.umbrellaHeight) + "]";
    text += ", \"distance\": " + Number(point.distance);
    text += ", \"wind\": " + Number(point.windSpeed);
    text += ", \"cross_wind\": " + Number(point.crossWind);
    text += Statistics(summary, expected);
    const experiment::BoxWater& faces = summary.faces;
    text += ",\n     \"faces\": {\"front\": " + Number(faces.front) + ", \"top\": " + Number(faces.top) +
            ", \"back\": " + Number(faces.back) + ", \"side\": " + Number(faces.side) +
            ", \"umbrella\": " + Number(faces.umbrella) + "}";
    text += ",\n     \"theory\": " + Prediction(summary.predicted) + "}";
    return text;
}

// The object both modes write: the tool, the run and its points, `settings` the mode's
// own settings object's members after repeats and seed.
template <class Plan, class Summary>
std::string Json(const std::string& commandLine, const Plan& plan, const std::string& settings,
                 const std::vector<Summary>& summaries, const std::vector<std::size_t>& expected,
                 std::size_t finished, std::size_t total)
{
    std::string text = "{\n";
    text += "  \"tool\": \"showerwalk-sweep\",\n";
    text += "  \"version\": " + String(SHOWERWALK_VERSION) + ",\n";
    text += "  \"command\": " + String(commandLine) + ",\n";
    text += "  \"settings\": {\"repeats\": " + std::to_string(plan.repeats) +
            ", \"seed\": " + std::to_string(plan.baseSeed) + settings +
            ", \"points\": " + std::to_string(plan.points.size()) +
            ", \"crossings\": " + std::to_string(experiment::CrossingCount(plan)) + "},\n";
    text += "  \"finished\": " + std::to_string(finished) + ",\n";
    text += "  \"total\": " + std::to_string(total) + ",\n";
    text += std::string("  \"partial\": ") + (finished < total ? "true" : "false") + ",\n";
    text += "  \"points\": [";
    for (std::size_t i = 0; i < summaries.size(); ++i)
        text += (i == 0 ? "\n" : ",\n") + Point(summaries[i], summaries[i].point < expected.size() ? expected[summaries[i].point] : 0);
    text += summaries.empty() ? "]\n" : "\n  ]\n";
    return text + "}\n";
}

} // namespace

std::string SummaryJson(const std::string& commandLine, const experiment::SweepPlan& plan,
                        const std::vector<experiment::PointSummary>& summaries,
                        const std::vector<std::size_t>& expected, std::size_t finished, std::size_t total)
{
    return Json(commandLine, plan, ", \"step_ms\": " + std::to_string(plan.stepMs), summaries, expected, finished,
                total);
}

std::string SummaryJson(const std::string& commandLine, const experiment::WaterPlan& plan,
                        const std::vector<experiment::WaterSummary>& summaries,
                        const std::vector<std::size_t>& expected, std::size_t finished, std::size_t total)
{
    return Json(commandLine, plan,
                ", \"step_ms\": " + std::to_string(plan.stepMs) + ", \"drops_per_m2\": " + Number(plan.dropsPerM2),
                summaries, expected, finished, total);
}

} // namespace sweep
