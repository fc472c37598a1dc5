#include "tools/sweep/CheckedRow.h"

#include "crossingcsv/ReadField.h"
#include "crossingcsv/WaterCsv.h"
#include "crossingcsv/Rows.h"
#include "experiment/CrossingSteps.h"
#include "experiment/PointBody.h"
#include "sim/Refill.h"

#include <cmath>

namespace sweep {
namespace {

[[noreturn]] void Refuse(const std::string& path, int line, const std::string& what)
{
    throw CsvError("\"" + path + "\", line " + std::to_string(line) + ": " + what);
}

// The row the plan gives a crossing, written again from what the row holds, against the
// row itself: the first column that differs is named.
void CheckWrittenAgain(std::string_view row, const std::string& expected, const std::string& columns,
                       std::size_t crossing, const std::string& path, int line)
{
    if (expected == row)
        return;
    const std::vector<std::string_view> names = RowFields(columns);
    const std::vector<std::string_view> got = RowFields(row);
    const std::vector<std::string_view> want = RowFields(expected);
    for (std::size_t c = 0; c < names.size() && c < got.size() && c < want.size(); ++c) {
        if (got[c] != want[c])
            Refuse(path, line,
                   "its " + std::string(names[c]) + " is " + std::string(got[c]) + ", but the sweep gives " +
                       std::string(want[c]) + " for crossing " + std::to_string(crossing));
    }
    Refuse(path, line, "it is not the row the tool writes for crossing " + std::to_string(crossing));
}

// What each mode's plan says of a crossing by its number alone: its point, repeat and seed.
void Place(const experiment::SweepPlan& plan, experiment::CrossingResult& result)
{
    const experiment::FieldPlace place = experiment::FieldOf(plan, result.index);
    result.point = experiment::PointOf(plan, result.index);
    result.repeat = experiment::RepeatOf(plan, result.index);
    result.seed = place.seed;
    result.fieldPosition = place.position;
}

void Place(const experiment::WaterPlan& plan, experiment::WaterCrossingResult& result)
{
    const experiment::CrossingLayout layout = experiment::LayoutOf(plan);
    result.point = layout.PointOf(result.index);
    result.repeat = static_cast<int>(result.index % layout.Repeats());
    result.seed = experiment::CrossingSeed(plan.baseSeed, result.index);
}

experiment::Predictions Predict(const experiment::SweepPlan& plan, std::size_t point)
{
    return experiment::Predict(plan.points[point], plan.stepMs);
}

experiment::BoxWater Predict(const experiment::WaterPlan& plan, std::size_t point)
{
    const experiment::WaterPoint& settings = plan.points[point];
    return experiment::PredictPointWater(settings, experiment::RainOf(settings));
}

// Why what the row says a crossing took cannot be, or nothing; and the rest the plan
// fixes, for the row to be written again.
std::optional<std::string> Settle(const experiment::SweepPlan& plan, experiment::CrossingResult& result)
{
    const experiment::PointSettings& point = plan.points[result.point];
    const long long most = MostHits(point, plan.stepMs);
    if (result.hits < 0 || result.hits > most)
        return "hits " + std::to_string(result.hits) + " is not a count a crossing of this point can make (0 to " +
            std::to_string(most) + ", the drops its field ever holds)";
    result.seconds = static_cast<double>(experiment::WalkSteps(point, plan.stepMs) * plan.stepMs) / 1000.0;
    return std::nullopt;
}

std::optional<std::string> Settle(const experiment::WaterPlan&, experiment::WaterCrossingResult& result)
{
    result.taken.finished = true;
    return std::nullopt;
}

} // namespace

long long MostHits(const experiment::PointSettings& point, int stepMs)
{
    const long long perRow = DropsPerRow(point.rainAmount, point.width);
    const long long rowsPerStep =
        static_cast<long long>(std::ceil(experiment::FallPerStepPx(point, stepMs)));
    return perRow * (point.height + rowsPerStep * experiment::WalkSteps(point, stepMs));
}

template <class Mode>
RowChecker<Mode>::RowChecker(const Plan& plan)
    : m_plan(plan), m_shapes(ShapeColumnsOf(plan)), m_columns(CrossingColumnsOf<Mode>(m_shapes)),
      m_predicted(plan.points.size())
{
}

template <class Mode>
auto RowChecker<Mode>::PredictionOf(std::size_t point) -> const Predicted&
{
    if (!m_predicted[point])
        m_predicted[point] = Predict(m_plan, point);
    return *m_predicted[point];
}

template <class Mode>
CheckedCrossing<Mode> RowChecker<Mode>::Check(std::string_view row, const std::string& path, int line)
{
    const ColumnTables<Mode>& columns = TablesOf<Mode>();
    const std::vector<std::string_view> fields = RowFields(row);
    const std::size_t count = CrossingFieldCount<Mode>(m_shapes);
    if (fields.size() != count)
        Refuse(path, line, "a row of " + std::to_string(fields.size()) + " fields; the sweep's rows have " +
                               std::to_string(count));
    CheckedCrossing<Mode> record;
    Result& result = record.result;
    int repeat = 0;
    std::uint32_t seed = 0;
    try {
        auto field = fields.begin();
        result.index = ReadField<std::size_t>(*field++, "crossing");
        // The settings are checked against the plan when the row is written again; what
        // reads back is read, so that a field that is no number is named as such.
        typename Mode::Point point;
        ReadColumns(columns.point, m_shapes, point, field);
        ++field; // step_ms, the plan's
        repeat = ReadField<int>(*field++, "repeat");
        seed = ReadField<std::uint32_t>(*field++, "seed");
        ReadColumns(columns.crossing, m_shapes, result, field);
    } catch (const CsvError& error) {
        Refuse(path, line, error.what());
    }
    const std::size_t crossing = result.index;
    const std::size_t total = experiment::CrossingCount(m_plan);
    if (crossing >= total)
        Refuse(path, line, "crossing " + std::to_string(crossing) + " is not in the sweep, which has " +
                               std::to_string(total) + " crossings");
    Place(m_plan, result);
    if (result.repeat != repeat || result.seed != seed)
        Refuse(path, line, "the repeat or seed of crossing " + std::to_string(crossing) + " is not the sweep's");
    if (const std::optional<std::string> impossible = Settle(m_plan, result))
        Refuse(path, line, *impossible);
    result.predicted = PredictionOf(result.point);
    // What the plan says the rest of the row holds: written again and compared column by
    // column, so that an edit anywhere is found and named.
    CheckWrittenAgain(row, CrossingRowOf<Mode>(m_plan, result, m_shapes), m_columns, crossing, path, line);
    return record;
}

template class RowChecker<experiment::HitsMode>;
template class RowChecker<experiment::WaterMode>;

} // namespace sweep
