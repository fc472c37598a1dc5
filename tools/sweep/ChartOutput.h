#pragma once

#include "experiment/PointSummary.h"
#include "experiment/WaterSummary.h"
#include "tools/sweep/OutputFile.h"

#include <string>
#include <vector>

namespace sweep {

// The tool's plot: the chart of the finished points drawn into `file` (PNG, or SVG by
// its name) with English texts, `note` under the title. The tool's only Qt: it draws on
// the offscreen platform, which gives fonts without a display. Throws OutputError when
// the chart cannot be drawn.
void WriteHitsPlot(OutputFile& file, const std::vector<experiment::PointSummary>& whole, int stepMs,
                   const std::string& note, const char* argv0);
void WriteWaterPlot(OutputFile& file, const std::vector<experiment::WaterSummary>& summaries,
                    const std::string& note, const char* argv0);

} // namespace sweep
