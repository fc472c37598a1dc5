#include "tools/sweep/SummaryTable.h"

#include "crossingcsv/CrossingCsv.h" // FormatNumber
#include "crossingcsv/Rows.h"
#include "crossingcsv/WaterCsv.h"
#include "experiment/FewestMark.h"
#include "tools/sweep/TableModes.h"
#include "tools/sweep/TextTable.h"

#include <algorithm>
#include <span>

namespace sweep {
namespace {

template <class Point>
std::string Shown(const PointColumn<Point>& column, const Point& point)
{
    return column.shown ? column.shown(point) : CsvText(column.cell(point));
}

// Which of the point's columns are columns of the table: the axis, and those in which the
// plan's points differ.
template <class Mode>
std::vector<bool> TableColumns(const typename Mode::Plan& plan)
{
    const auto columns = TablesOf<Mode>().point;
    std::vector<bool> shown(columns.size(), false);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (!columns[c].title)
            continue;
        shown[c] = columns[c].axis;
        for (std::size_t p = 1; p < plan.points.size() && !shown[c]; ++p)
            shown[c] = Shown(columns[c], plan.points[p]) != Shown(columns[c], plan.points.front());
    }
    return shown;
}

// What every part of one table knows: the mode's columns and words, which settings are
// columns, and each point's crossings in the run.
template <class Mode>
struct TableOf {
    using Plan = typename Mode::Plan;
    using Point = typename Mode::Point;
    using Summary = typename Mode::Summary;
    using Texts = TableMode<Mode>;

    const Plan& plan;
    const std::vector<Summary>& summaries;
    const std::vector<std::size_t>& expected;
    std::span<const PointColumn<Point>> columns = TablesOf<Mode>().point;
    std::vector<bool> inTable = TableColumns<Mode>(plan);
    const TableWords& words = Texts::kWords;

    std::size_t Planned(const Summary& summary) const
    {
        return summary.point < expected.size() ? expected[summary.point] : summary.count;
    }
    bool CutShort(const Summary& summary) const { return summary.count < Planned(summary); }
    std::string Fixed(double value) const { return sweep::Fixed(value, words.decimals); }

    // The first line: what was swept, each setting the points share said once.
    std::string Heading() const
    {
        const auto counted = [](std::size_t count, const char* one, const char* many) {
            return std::to_string(count) + " " + (count == 1 ? one : many);
        };
        std::string text = std::string(words.title) + ": " + counted(plan.points.size(), "point", "points") + " x " +
                           counted(static_cast<std::size_t>(plan.repeats), "crossing", "crossings");
        for (std::size_t c = 0; c < columns.size() && !plan.points.empty(); ++c) {
            if (!inTable[c] && columns[c].words)
                text += columns[c].words(plan.points.front());
        }
        return text + ", step " + std::to_string(plan.stepMs) + " ms, seed " + std::to_string(plan.baseSeed) + "\n";
    }

    // A point a line: the settings that vary, n, the mean, sd and interval, the mode's own.
    std::string Body() const
    {
        TextTable table;
        std::vector<std::size_t> settingColumns(columns.size(), 0);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (inTable[c])
                settingColumns[c] = table.AddColumn(columns[c].title, columns[c].unit);
        }
        const std::size_t countColumn = table.AddColumn("n", "");
        const std::size_t meanColumn = table.AddColumn(words.mean, Mode::kUnit);
        const std::size_t sdColumn = table.AddColumn("sd", Mode::kUnit);
        const std::size_t intervalColumn = table.AddColumn("95 % interval", Mode::kUnit);
        const std::vector<ResultColumn<Summary>> results = Texts::Results(plan);
        std::vector<std::size_t> resultColumns;
        for (const ResultColumn<Summary>& result : results)
            resultColumns.push_back(table.AddColumn(result.title, result.unit));
        for (const Summary& summary : summaries) {
            for (std::size_t c = 0; c < columns.size(); ++c) {
                if (inTable[c])
                    table.Add(settingColumns[c], Shown(columns[c], summary.settings));
            }
            table.Add(countColumn, CutShort(summary)
                                       ? std::to_string(summary.count) + "/" + std::to_string(Planned(summary))
                                       : std::to_string(summary.count));
            table.Add(meanColumn, Fixed(summary.mean));
            table.Add(sdColumn, Fixed(summary.stddev));
            table.Add(intervalColumn, Fixed(summary.low95) + " to " + Fixed(summary.high95));
            for (std::size_t r = 0; r < results.size(); ++r)
                table.Add(resultColumns[r], results[r].cell(summary));
        }
        return table.Text();
    }

    // The words that tell one curve from another: those of the settings that vary.
    std::string CurveWords(const Point& like) const
    {
        std::string curve;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (inTable[c] && !columns[c].axis && columns[c].words)
                curve += columns[c].words(like);
        }
        return curve.empty() ? curve : " (" + curve.substr(2) + ")";
    }

    // The fewest of the curve of `like` over its finished points, marked only beyond the
    // noise of its neighbours, and the theory's over every speed asked of it.
    std::string FewestLine(const Point& like, double minSpeed, double maxSpeed) const
    {
        std::vector<const Summary*> onCurve;
        std::vector<experiment::CurvePoint> curvePoints;
        for (const Summary& summary : summaries) {
            if (CutShort(summary) || !Mode::SameCurve(like, summary.settings))
                continue;
            onCurve.push_back(&summary);
            curvePoints.push_back({summary.settings.personSpeed, summary.mean, summary.standardError, summary.count});
        }
        const std::string theory = "; the " + Texts::TheoryName(plan) + " puts " + words.pronoun + " at " +
            FormatNumber(Texts::TheoryLeast(like, minSpeed, maxSpeed)) + " m/s\n";
        const std::string line = words.fewest + CurveWords(like);
        if (onCurve.size() < 2)
            return line + ": not known, " + (onCurve.empty() ? "no point" : "one point alone") +
                " of the curve finished" + theory;
        const experiment::FewestFinding finding = experiment::FindFewest(curvePoints);
        const Summary& best = *onCurve[finding.lowest];
        const std::string lowest = FormatNumber(best.settings.personSpeed) + " m/s, " + Fixed(best.mean) + " " +
            Mode::kUnit + " (95 % " + Fixed(best.low95) + " to " + Fixed(best.high95) + ")";
        return line +
            (finding.marked ? ": at " + lowest
                            : ": no speed significantly " + std::string(words.least) + "; the lowest mean, at " +
                     lowest + ", is within the noise of its neighbours") +
            theory;
    }

    // Each curve's fewest, for the curves of more than one speed that the run reached.
    std::string FewestLines() const
    {
        std::string text;
        std::vector<bool> done(plan.points.size(), false);
        for (std::size_t i = 0; i < plan.points.size(); ++i) {
            if (done[i])
                continue;
            const Point& like = plan.points[i];
            double minSpeed = like.personSpeed;
            double maxSpeed = like.personSpeed;
            for (std::size_t j = i; j < plan.points.size(); ++j) {
                if (Mode::SameCurve(like, plan.points[j])) {
                    done[j] = true;
                    minSpeed = std::min(minSpeed, plan.points[j].personSpeed);
                    maxSpeed = std::max(maxSpeed, plan.points[j].personSpeed);
                }
            }
            if (minSpeed == maxSpeed)
                continue; // one speed has no fewest
            if (std::none_of(summaries.begin(), summaries.end(),
                             [&](const Summary& summary) { return Mode::SameCurve(like, summary.settings); }))
                continue; // a curve the run never reached (a shard's other points)
            text += FewestLine(like, minSpeed, maxSpeed);
        }
        return text;
    }
};

template <class Mode>
std::string Table(const SweepSettings& settings, const typename Mode::Plan& plan,
                  const std::vector<typename Mode::Summary>& summaries, const std::vector<std::size_t>& expected,
                  std::size_t finished, std::size_t total)
{
    const TableOf<Mode> table{plan, summaries, expected};
    std::string text = table.Heading() + TableMode<Mode>::Notes(settings, plan);
    if (finished < total)
        text += "Interrupted: " + std::to_string(finished) + " of " + std::to_string(total) +
                " crossings finished; the table covers them. " + table.words.cutShort + "\n";
    return text + "\n" + table.Body() + TableMode<Mode>::AfterTable(plan) + table.FewestLines();
}

} // namespace

std::string ShapeWords(const experiment::SweepPlan& plan)
{
    if (ShapeColumnsOf(plan) == ShapeColumns::Left)
        return {};
    std::string words;
    for (const PointColumn<experiment::PointSettings>& column : TablesOf<experiment::HitsMode>().point) {
        if (column.when == ColumnWhen::Shaped && column.words)
            words += column.words(plan.points.front());
    }
    return words.substr(2);
}

std::string SummaryTable(const SweepSettings& settings, const experiment::SweepPlan& plan,
                         const std::vector<experiment::PointSummary>& summaries,
                         const std::vector<std::size_t>& expected, std::size_t finished, std::size_t total)
{
    return Table<experiment::HitsMode>(settings, plan, summaries, expected, finished, total);
}

std::string SummaryTable(const SweepSettings& settings, const experiment::WaterPlan& plan,
                         const std::vector<experiment::WaterSummary>& summaries,
                         const std::vector<std::size_t>& expected, std::size_t finished, std::size_t total)
{
    return Table<experiment::WaterMode>(settings, plan, summaries, expected, finished, total);
}

} // namespace sweep
