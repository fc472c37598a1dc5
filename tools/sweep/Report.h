#pragma once

#include "experiment/PointSummary.h"
#include "experiment/SweepPlan.h"
#include "experiment/WaterSummary.h"
#include "experiment/WaterSweep.h"
#include "settings/SweepSettings.h"
#include "tools/sweep/RunOutputs.h"

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

namespace sweep {

// The table's first line: what was swept, known before any crossing.
std::string TableHeading(const SweepSettings& settings, const experiment::SweepPlan& plan);

// Writes the rest of the summary, the table, the JSON and the plot of what the run or
// merge gathered, after BeginReport, and commits the outputs: the table first, so that a
// reader gone from standard output leaves no file behind either. `expected` holds each
// point's crossings in the run; `trailer` is the interrupted line of a cut-short run.
// A raised `abandon` (a merge's signal) leaves every output uncommitted: nothing written.
void Report(OpenOutputs& outputs, bool quiet, const std::string& trailer, const SweepSettings& settings,
            const experiment::SweepPlan& plan, const std::vector<experiment::PointSummary>& summaries,
            const std::vector<std::size_t>& expected, std::size_t finished, std::size_t total, const char* argv0,
            const std::atomic<bool>* abandon = nullptr);

// The same for the physical mode, whose summary's header and columns are written here.
void ReportWater(OpenOutputs& outputs, bool quiet, const std::string& trailer, const std::string& header,
                 const SweepSettings& settings, const experiment::WaterPlan& plan,
                 const std::vector<experiment::WaterSummary>& summaries, std::size_t finished, std::size_t total,
                 const char* argv0);

} // namespace sweep
