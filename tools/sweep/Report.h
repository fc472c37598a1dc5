#pragma once

#include "settings/SweepSettings.h"
#include "tools/sweep/RunOutputs.h"
#include "tools/sweep/ToolModes.h"

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sweep {

// The summary's lines after an interrupted one, a point that did not finish each.
inline constexpr std::string_view kCutShortLinePrefix = "# cut short: ";

// The table's first line: what was swept, known before any crossing.
template <class Mode>
std::string TableHeading(const SweepSettings& settings, const typename ToolMode<Mode>::Plan& plan)
{
    const std::size_t total = experiment::CrossingCount(plan);
    const std::string table = SummaryTable(settings, plan, {}, {}, total, total);
    return table.substr(0, table.find('\n') + 1);
}

// What of the summary and the table is known before the run (BeginReport).
template <class Mode>
void BeginModeReport(OpenOutputs& outputs, const std::string& header, const SweepSettings& settings,
                     const typename ToolMode<Mode>::Plan& plan)
{
    BeginReport(outputs, header, TableHeading<Mode>(settings, plan),
                ToolMode<Mode>::SummaryColumns(ToolMode<Mode>::Shapes(plan)));
}

// Writes the rest of the summary, the table, the JSON and the plot of what the run or
// merge gathered, after BeginModeReport, and commits the outputs: the table first, so that
// a reader gone from standard output leaves no file behind either. `expected` holds each
// point's crossings in the run; `trailer` is the interrupted line of a cut-short run, after
// which the summary names each point cut short. The plot draws only the finished points.
// A raised `abandon` (a merge's signal) leaves every output uncommitted: nothing written.
template <class Mode>
void Report(OpenOutputs& outputs, bool quiet, const std::string& trailer, const SweepSettings& settings,
            const typename ToolMode<Mode>::Plan& plan, const std::vector<typename ToolMode<Mode>::Summary>& summaries,
            const std::vector<std::size_t>& expected, std::size_t finished, std::size_t total, const char* argv0,
            const std::atomic<bool>* abandon = nullptr)
{
    using Tool = ToolMode<Mode>;
    using Summary = typename Tool::Summary;
    // The points a cut-short run did not finish: named in the summary, left out of the plot.
    std::vector<bool> ran(plan.points.size(), false);
    std::vector<Summary> whole;
    std::string cutShort;
    for (const Summary& summary : summaries) {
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
        const ShapeColumns shapes = Tool::Shapes(plan);
        for (const Summary& summary : summaries)
            text += Tool::SummaryRow(summary, shapes);
        outputs.summary->Write(text + trailer + (trailer.empty() ? std::string() : cutShort));
    }
    if (outputs.plot) {
        std::string note = Tool::PlotNote(plan);
        if (finished < total) {
            const std::size_t left = plan.points.size() - whole.size();
            note = "interrupted: " + std::to_string(finished) + " of " + std::to_string(total) +
                   " crossings, only the " + std::to_string(whole.size()) + " finished points drawn (" +
                   std::to_string(left) + " cut short); " + note;
        }
        Tool::Plot(*outputs.plot, whole, plan, note, argv0);
    }
    if (outputs.json)
        outputs.json->Write(SummaryJson(settings.CommandLine(), plan, summaries, expected, finished, total));
    WriteTable(outputs, SummaryTable(settings, plan, summaries, expected, finished, total), true, quiet);
    if (abandon && abandon->load())
        return;
    outputs.Commit();
}

} // namespace sweep
