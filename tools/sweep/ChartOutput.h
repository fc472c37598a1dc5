#pragma once

#include "experiment/PointSummary.h"
#include "experiment/WaterSummary.h"
#include "tools/sweep/OutputFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sweep {

// "10 crossings per point, step 20 ms, seed 1; bars: 95 % intervals; showerwalk-sweep 1.0":
// the plot's note, `step` the mode's words after the repeats ("" or "step 20 ms, ").
std::string RunNote(int repeats, const std::string& step, std::uint64_t seed);

// The tool's plot: the chart of the finished points drawn into `file` (PNG, or SVG by
// its name) with English texts, `note` under the title. The tool's only Qt: it draws on
// the offscreen platform, which gives fonts without a display. Throws OutputError when
// the chart cannot be drawn.
void WriteHitsPlot(OutputFile& file, const std::vector<experiment::PointSummary>& whole, int stepMs,
                   const std::string& note, const char* argv0);
void WriteWaterPlot(OutputFile& file, const std::vector<experiment::WaterSummary>& summaries,
                    const std::string& note, const char* argv0);

} // namespace sweep
