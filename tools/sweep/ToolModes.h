#pragma once

#include "ShowerwalkVersion.h"
#include "tools/sweep/ChartOutput.h"
#include "tools/sweep/CsvModes.h"
#include "tools/sweep/RunCost.h"
#include "tools/sweep/SummaryJson.h"
#include "tools/sweep/SummaryTable.h"
#include "tools/sweep/WaterCost.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What each mode gives the tool's report beside its files (CsvModes.h): its plot and
// what a run costs. The run and the report are written once, over these; the table and
// the JSON are SummaryTable's and SummaryJson's for the mode's plan.

namespace sweep {

// "10 crossings per point, step 20 ms, seed 1; bars: 95 % intervals; showerwalk-sweep 1.0":
// the plot's note, `step` the mode's words after the repeats ("" or "step 20 ms, ").
inline std::string RunNote(int repeats, const std::string& step, std::uint64_t seed)
{
    return std::to_string(repeats) + (repeats == 1 ? " crossing" : " crossings") + " per point, " + step + "seed " +
           std::to_string(seed) + "; bars: 95 % intervals; showerwalk-sweep " + SHOWERWALK_VERSION;
}

template <class Mode>
struct ToolMode;

template <>
struct ToolMode<experiment::HitsMode> : CsvMode<experiment::HitsMode> {
    // The plot's note: the run's parameters that the chart does not show.
    static std::string PlotNote(const Plan& plan)
    {
        const std::string shape = ShapeWords(plan);
        const std::string note = RunNote(plan.repeats, "step " + std::to_string(plan.stepMs) + " ms, ", plan.baseSeed);
        return shape.empty() ? note : shape + "; " + note;
    }
    static void Plot(OutputFile& file, const std::vector<Summary>& whole, const Plan& plan, const std::string& note,
                     const char* argv0)
    {
        WriteHitsPlot(file, whole, plan.stepMs, note, argv0);
    }
    // What the crossings asked for cost (CheckCost judges it).
    static RunCost Cost(const Plan& plan, const experiment::CrossingSelection& crossings)
    {
        return CostOf(plan, crossings.Count());
    }
};

template <>
struct ToolMode<experiment::WaterMode> : CsvMode<experiment::WaterMode> {
    static std::string PlotNote(const Plan& plan) { return RunNote(plan.repeats, "", plan.baseSeed); }
    static void Plot(OutputFile& file, const std::vector<Summary>& whole, const Plan&, const std::string& note,
                     const char* argv0)
    {
        WriteWaterPlot(file, whole, note, argv0);
    }
    // Reckoned on the whole plan: a shard's share is at most that.
    static RunCost Cost(const Plan& plan, const experiment::CrossingSelection&) { return CostOf(plan); }
};

} // namespace sweep
