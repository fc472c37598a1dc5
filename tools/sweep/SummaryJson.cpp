#include "tools/sweep/SummaryJson.h"

#include "ShowerwalkVersion.h"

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
    text += ",\n     \"count\": " + std::to_string(summary.count);
    text += std::string(", \"finished\": ") + (summary.count >= expected ? "true" : "false");
    text += ", \"mean\": " + Number(summary.mean);
    text += ", \"sd\": " + Number(summary.stddev);
    text += ", \"standard_error\": " + Number(summary.standardError);
    text += ", \"low95\": " + Number(summary.low95);
    text += ", \"high95\": " + Number(summary.high95);
    text += ",\n     \"step_model\": " + Prediction(summary.stepModel);
    text += ",\n     \"steady\": " + Prediction(summary.steadyDensity);
    text += ",\n     \"nominal\": " + Prediction(summary.nominal) + "}";
    return text;
}

} // namespace

std::string SummaryJson(const std::string& commandLine, const experiment::SweepPlan& plan,
                        const std::vector<experiment::PointSummary>& summaries,
                        const std::vector<std::size_t>& expected, std::size_t finished, std::size_t total)
{
    std::string text = "{\n";
    text += "  \"tool\": \"showerwalk-sweep\",\n";
    text += "  \"version\": " + String(SHOWERWALK_VERSION) + ",\n";
    text += "  \"command\": " + String(commandLine) + ",\n";
    text += "  \"settings\": {\"repeats\": " + std::to_string(plan.repeats) +
            ", \"seed\": " + std::to_string(plan.baseSeed) + ", \"step_ms\": " + std::to_string(plan.stepMs) +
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

} // namespace sweep
