#include "tools/sweep/Report.h"

#include "ShowerwalkVersion.h"
#include "crossingcsv/CrossingCsv.h"
#include "crossingcsv/WaterCsv.h"
#include "tools/sweep/ChartOutput.h"
#include "tools/sweep/SummaryJson.h"
#include "tools/sweep/SummaryTable.h"
#include "tools/sweep/WaterSummaryTable.h"

#include <string_view>

namespace sweep {
namespace {

// The summary's lines after an interrupted one, a point that did not finish each.
constexpr std::string_view kCutShortLinePrefix = "# cut short: ";

std::string PlotNote(int repeats, const std::string& step, std::uint64_t seed)
{
    return std::to_string(repeats) + (repeats == 1 ? " crossing" : " crossings") + " per point, " + step + "seed " +
           std::to_string(seed) + "; bars: 95 % intervals; showerwalk-sweep " + SHOWERWALK_VERSION;
}

} // namespace

std::string TableHeading(const SweepSettings& settings, const experiment::SweepPlan& plan)
{
    const std::size_t total = experiment::CrossingCount(plan);
    const std::string table = SummaryTable(settings, plan, {}, {}, total, total);
    return table.substr(0, table.find('\n') + 1);
}

void Report(OpenOutputs& outputs, bool quiet, const std::string& trailer, const SweepSettings& settings,
            const experiment::SweepPlan& plan, const std::vector<experiment::PointSummary>& summaries,
            const std::vector<std::size_t>& expected, std::size_t finished, std::size_t total, const char* argv0,
            const std::atomic<bool>* abandon)
{
    // The points a cut-short run did not finish: named in the summary, left out of the plot.
    std::vector<bool> ran(plan.points.size(), false);
    std::vector<experiment::PointSummary> whole;
    std::string cutShort;
    for (const experiment::PointSummary& summary : summaries) {
        ran[summary.point] = true;
        if (summary.count >= expected[summary.point])
            whole.push_back(summary);
        else
            cutShort += std::string(kCutShortLinePrefix) + "point " + std::to_string(summary.point) + " has " +
                        std::to_string(summary.count) + " of " + std::to_string(expected[summary.point]) +
                        " crossings\n";
    }
    for (std::size_t point = 0; point < plan.points.size(); ++point) {
        if (!ran[point] && expected[point] > 0)
            cutShort += std::string(kCutShortLinePrefix) + "point " + std::to_string(point) + " has 0 of " +
                        std::to_string(expected[point]) + " crossings\n";
    }
    if (outputs.summary) {
        std::string text;
        const ShapeColumns shapes = ShapeColumnsOf(plan); // looks at every point: once, not per row
        for (const experiment::PointSummary& summary : summaries)
            text += SummaryRow(summary, shapes);
        outputs.summary->Write(text + trailer + (trailer.empty() ? std::string() : cutShort));
    }
    if (outputs.plot) {
        std::string note = PlotNote(plan.repeats, "step " + std::to_string(plan.stepMs) + " ms, ", plan.baseSeed);
        if (const std::string shape = ShapeWords(plan); !shape.empty())
            note = shape + "; " + note;
        if (finished < total) {
            const std::size_t left = plan.points.size() - whole.size();
            note = "interrupted: " + std::to_string(finished) + " of " + std::to_string(total) +
                   " crossings, only the " + std::to_string(whole.size()) + " finished points drawn (" +
                   std::to_string(left) + " cut short); " + note;
        }
        WriteHitsPlot(*outputs.plot, whole, plan.stepMs, note, argv0);
    }
    if (outputs.json)
        outputs.json->Write(SummaryJson(settings.CommandLine(), plan, summaries, expected, finished, total));
    WriteTable(outputs, SummaryTable(settings, plan, summaries, expected, finished, total), true, quiet);
    if (abandon && abandon->load())
        return;
    outputs.Commit();
}

void ReportWater(OpenOutputs& outputs, bool quiet, const std::string& trailer, const std::string& header,
                 const SweepSettings& settings, const experiment::WaterPlan& plan,
                 const std::vector<experiment::WaterSummary>& summaries, std::size_t finished, std::size_t total,
                 const char* argv0)
{
    const ShapeColumns shapes = ShapeColumnsOf(plan);
    if (outputs.summary) {
        std::string text = header + WaterSummaryColumns(shapes);
        for (const experiment::WaterSummary& point : summaries)
            text += WaterSummaryRow(point, shapes);
        outputs.summary->Write(text + trailer);
    }
    if (outputs.plot)
        WriteWaterPlot(*outputs.plot, summaries, PlotNote(plan.repeats, "", plan.baseSeed), argv0);
    WriteTable(outputs, WaterSummaryTable(settings, plan, summaries, finished, total), false, quiet);
    outputs.Commit();
}

} // namespace sweep
