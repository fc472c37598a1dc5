#include "tools/sweep/CheckedWaterRow.h"

#include "crossingcsv/WaterCsv.h"
#include "experiment/PointBody.h"
#include "experiment/SweepPlan.h" // CrossingSeed
#include "tools/sweep/CheckedRow.h"

#include <charconv>
#include <cmath>

namespace sweep {
namespace {

[[noreturn]] void Refuse(const std::string& path, int line, const std::string& what)
{
    throw CsvError("\"" + path + "\", line " + std::to_string(line) + ": " + what);
}

template <class Number>
bool Read(std::string_view text, Number& value)
{
    const char* end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, value);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

} // namespace

WaterRowChecker::WaterRowChecker(const experiment::WaterPlan& plan)
    : m_plan(plan), m_shapes(ShapeColumnsOf(plan)), m_predicted(plan.points.size())
{
}

const experiment::BoxWater& WaterRowChecker::PredictionOf(std::size_t point)
{
    if (!m_predicted[point]) {
        const experiment::WaterPoint& settings = m_plan.points[point];
        m_predicted[point] = experiment::PredictPointWater(settings, experiment::RainOf(settings));
    }
    return *m_predicted[point];
}

WaterCrossingRecord WaterRowChecker::Check(std::string_view row, const std::string& path, int line)
{
    const std::string columns = WaterCrossingColumns(m_shapes);
    const std::vector<std::string_view> names = RowFields(columns);
    const std::vector<std::string_view> fields = RowFields(row);
    if (!row.ends_with('\n') || fields.size() != names.size())
        Refuse(path, line, "a row of " + std::to_string(fields.size()) + " fields; the sweep's rows have " +
                               std::to_string(names.size()));
    const auto at = [&](std::string_view name) {
        for (std::size_t c = 0; c < names.size(); ++c) {
            if (names[c] == name)
                return fields[c];
        }
        return std::string_view();
    };
    WaterCrossingRecord record;
    experiment::WaterCrossingResult& result = record.result;
    if (!Read(fields[0], result.index))
        Refuse(path, line, "its crossing \"" + std::string(fields[0]) + "\" is not a whole number");
    const std::size_t crossing = result.index;
    const std::size_t total = experiment::CrossingCount(m_plan);
    if (crossing >= total)
        Refuse(path, line, "crossing " + std::to_string(crossing) + " is not in the sweep, which has " +
                               std::to_string(total) + " crossings");
    const auto repeats = static_cast<std::size_t>(m_plan.repeats);
    result.point = crossing / repeats;
    result.repeat = static_cast<int>(crossing % repeats);
    result.seed = experiment::CrossingSeed(m_plan.baseSeed, crossing);
    experiment::WaterTaken& taken = result.taken;
    const std::pair<std::string_view, double*> measured[] = {
        {"water_front_ml", &taken.front}, {"water_top_ml", &taken.top},   {"water_back_ml", &taken.back},
        {"water_side_ml", &taken.side},   {"seconds", &taken.seconds}};
    for (const auto& [name, value] : measured) {
        if (!Read(at(name), *value) || !std::isfinite(*value) || *value < 0.0)
            Refuse(path, line, "its " + std::string(name) + " \"" + std::string(at(name)) +
                                   "\" is not a finite amount of at least 0");
    }
    if (m_shapes == ShapeColumns::Shown &&
        (!Read(at("water_umbrella_ml"), taken.umbrella) || !std::isfinite(taken.umbrella) || taken.umbrella < 0.0))
        Refuse(path, line, "its water_umbrella_ml \"" + std::string(at("water_umbrella_ml")) +
                               "\" is not a finite amount of at least 0");
    taken.finished = true;
    result.predicted = PredictionOf(result.point);
    // The settings, step, repeat, seed, total and prediction as the plan gives them.
    CheckWrittenAgain(row, WaterCrossingRow(m_plan, result, m_shapes), columns, crossing, path, line);
    return record;
}

} // namespace sweep
