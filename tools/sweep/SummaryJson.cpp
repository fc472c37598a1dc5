#include "tools/sweep/SummaryJson.h"

#include "ShowerwalkVersion.h"
#include "crossingcsv/Rows.h"
#include "crossingcsv/WaterCsv.h"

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

std::string Value(const Cell& cell)
{
    switch (cell.kind) {
    case Cell::Kind::Number: return Number(cell.number);
    case Cell::Kind::Whole: return std::to_string(cell.whole);
    case Cell::Kind::Word: return String(std::string(cell.word));
    }
    return "null";
}

// The point's settings as its mode's columns name them: neighbouring columns of one JSON
// name are one array.
template <class Mode>
std::string Settings(const typename Mode::Point& point, ShapeColumns shapes)
{
    const auto columns = TablesOf<Mode>().point;
    const auto inJson = [&](std::size_t c) { return columns[c].json && Shows(columns[c].jsonWhen, shapes); };
    std::string text;
    for (std::size_t c = 0; c < columns.size();) {
        if (!inJson(c)) {
            ++c;
            continue;
        }
        std::size_t end = c + 1;
        while (end < columns.size() && inJson(end) && std::string_view(columns[end].json) == columns[c].json)
            ++end;
        text += ", " + String(columns[c].json) + ": ";
        if (end - c > 1)
            text += '[';
        for (std::size_t member = c; member < end; ++member)
            text += (member == c ? "" : ", ") + Value(columns[member].cell(point));
        if (end - c > 1)
            text += ']';
        c = end;
    }
    return text;
}

// What each mode's points hold after the statistics, and its settings object's members
// after repeats and seed.
std::string Results(const experiment::PointSummary& summary)
{
    return ",\n     \"step_model\": " + Prediction(summary.stepModel) + ",\n     \"steady\": " +
        Prediction(summary.steadyDensity) + ",\n     \"nominal\": " + Prediction(summary.nominal);
}

std::string Results(const experiment::WaterSummary& summary)
{
    const experiment::BoxWater& faces = summary.faces;
    return ",\n     \"faces\": {\"front\": " + Number(faces.front) + ", \"top\": " + Number(faces.top) +
        ", \"back\": " + Number(faces.back) + ", \"side\": " + Number(faces.side) +
        ", \"umbrella\": " + Number(faces.umbrella) + "},\n     \"theory\": " + Prediction(summary.predicted);
}

std::string PlanSettings(const experiment::SweepPlan& plan)
{
    return ", \"step_ms\": " + std::to_string(plan.stepMs);
}

std::string PlanSettings(const experiment::WaterPlan& plan)
{
    return ", \"step_ms\": " + std::to_string(plan.stepMs) + ", \"drops_per_m2\": " + Number(plan.dropsPerM2);
}

template <class Mode>
std::string Point(const typename Mode::Summary& summary, std::size_t expected, ShapeColumns shapes)
{
    return "    {\"point\": " + std::to_string(summary.point) + Settings<Mode>(summary.settings, shapes) +
        Statistics(summary, expected) + Results(summary) + "}";
}

// The object both modes write: the tool, the run and its points.
template <class Mode>
std::string Json(const std::string& commandLine, const typename Mode::Plan& plan,
                 const std::vector<typename Mode::Summary>& summaries, const std::vector<std::size_t>& expected,
                 std::size_t finished, std::size_t total)
{
    const ShapeColumns shapes = ShapeColumnsOf(plan);
    std::string text = "{\n";
    text += "  \"tool\": \"showerwalk-sweep\",\n";
    text += "  \"version\": " + String(SHOWERWALK_VERSION) + ",\n";
    text += "  \"command\": " + String(commandLine) + ",\n";
    text += "  \"settings\": {\"repeats\": " + std::to_string(plan.repeats) +
            ", \"seed\": " + std::to_string(plan.baseSeed) + PlanSettings(plan) +
            ", \"points\": " + std::to_string(plan.points.size()) +
            ", \"crossings\": " + std::to_string(experiment::CrossingCount(plan)) + "},\n";
    text += "  \"finished\": " + std::to_string(finished) + ",\n";
    text += "  \"total\": " + std::to_string(total) + ",\n";
    text += std::string("  \"partial\": ") + (finished < total ? "true" : "false") + ",\n";
    text += "  \"points\": [";
    for (std::size_t i = 0; i < summaries.size(); ++i) {
        const std::size_t of = summaries[i].point < expected.size() ? expected[summaries[i].point] : 0;
        text += (i == 0 ? "\n" : ",\n") + Point<Mode>(summaries[i], of, shapes);
    }
    text += summaries.empty() ? "]\n" : "\n  ]\n";
    return text + "}\n";
}

} // namespace

std::string SummaryJson(const std::string& commandLine, const experiment::SweepPlan& plan,
                        const std::vector<experiment::PointSummary>& summaries,
                        const std::vector<std::size_t>& expected, std::size_t finished, std::size_t total)
{
    return Json<experiment::HitsMode>(commandLine, plan, summaries, expected, finished, total);
}

std::string SummaryJson(const std::string& commandLine, const experiment::WaterPlan& plan,
                        const std::vector<experiment::WaterSummary>& summaries,
                        const std::vector<std::size_t>& expected, std::size_t finished, std::size_t total)
{
    return Json<experiment::WaterMode>(commandLine, plan, summaries, expected, finished, total);
}

} // namespace sweep
