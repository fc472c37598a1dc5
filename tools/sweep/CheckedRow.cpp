#include "tools/sweep/CheckedRow.h"

#include "experiment/CrossingSteps.h"
#include "sim/Refill.h"

#include <cmath>

namespace sweep {
namespace {

std::vector<std::string_view> Fields(std::string_view line)
{
    if (line.ends_with('\n'))
        line.remove_suffix(1);
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t comma = line.find(',');
        fields.push_back(line.substr(0, comma));
        if (comma == std::string_view::npos)
            return fields;
        line.remove_prefix(comma + 1);
    }
}

} // namespace

std::vector<std::string_view> RowFields(std::string_view row)
{
    return Fields(row);
}

void CheckWrittenAgain(std::string_view row, const std::string& expected, const std::string& columns,
                       std::size_t crossing, const std::string& path, int line)
{
    if (expected == row)
        return;
    const std::vector<std::string_view> names = Fields(columns);
    const std::vector<std::string_view> got = Fields(row);
    const std::vector<std::string_view> want = Fields(expected);
    const std::string where = "\"" + path + "\", line " + std::to_string(line) + ": ";
    for (std::size_t c = 0; c < names.size() && c < got.size() && c < want.size(); ++c) {
        if (got[c] != want[c])
            throw CsvError(where + "its " + std::string(names[c]) + " is " + std::string(got[c]) +
                           ", but the sweep gives " + std::string(want[c]) + " for crossing " +
                           std::to_string(crossing));
    }
    throw CsvError(where + "it is not the row the tool writes for crossing " + std::to_string(crossing));
}

long long MostHits(const experiment::PointSettings& point, int stepMs)
{
    const long long perRow = DropsPerRow(point.rainAmount, point.width);
    const long long rowsPerStep =
        static_cast<long long>(std::ceil(experiment::FallPerStepPx(point, stepMs)));
    return perRow * (point.height + rowsPerStep * experiment::WalkSteps(point, stepMs));
}

CrossingRowChecker::CrossingRowChecker(const experiment::SweepPlan& plan)
    : m_plan(plan), m_shapes(ShapeColumnsOf(plan)), m_predicted(plan.points.size())
{
}

const experiment::Predictions& CrossingRowChecker::PredictionsOf(std::size_t point)
{
    if (!m_predicted[point])
        m_predicted[point] = experiment::Predict(m_plan.points[point], m_plan.stepMs);
    return *m_predicted[point];
}

void CrossingRowChecker::Refuse(const std::string& path, int line, const std::string& what)
{
    throw CsvError("\"" + path + "\", line " + std::to_string(line) + ": " + what);
}

CrossingRecord CrossingRowChecker::Check(std::string_view row, const std::string& path, int line)
{
    CrossingRecord record;
    try {
        record = ParseCrossingRow(row);
    } catch (const CsvError& error) {
        Refuse(path, line, error.what());
    }
    experiment::CrossingResult& result = record.result;
    const std::size_t crossing = result.index;
    if (crossing >= experiment::CrossingCount(m_plan))
        Refuse(path, line, "crossing " + std::to_string(crossing) + " is not in the sweep, which has " +
                         std::to_string(experiment::CrossingCount(m_plan)) + " crossings");
    result.point = experiment::PointOf(m_plan, crossing);
    const experiment::PointSettings& point = m_plan.points[result.point];
    const experiment::FieldPlace place = experiment::FieldOf(m_plan, crossing);
    if (result.repeat != experiment::RepeatOf(m_plan, crossing) || result.seed != place.seed)
        Refuse(path, line, "the repeat or seed of crossing " + std::to_string(crossing) + " is not the sweep's");
    const long long most = MostHits(point, m_plan.stepMs);
    if (result.hits < 0 || result.hits > most)
        Refuse(path, line, "hits " + std::to_string(result.hits) + " is not a count a crossing of this point can make (0 to " +
                         std::to_string(most) + ", the drops its field ever holds)");
    result.fieldPosition = place.position;
    // What the plan says the rest of the row holds: written again and compared column by
    // column, so that an edit anywhere is found and named.
    result.seconds = static_cast<double>(experiment::WalkSteps(point, m_plan.stepMs) * m_plan.stepMs) / 1000.0;
    result.predicted = PredictionsOf(result.point);
    const ShapeColumns shapes = m_shapes;
    CheckWrittenAgain(row, CrossingRow(m_plan, result, shapes), CrossingColumns(shapes), crossing, path, line);
    record.point = point;
    record.stepMs = m_plan.stepMs;
    return record;
}

} // namespace sweep
