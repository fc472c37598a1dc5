#pragma once

#include "experiment/PointSummary.h"
#include "experiment/WaterSummary.h"

#include <string>
#include <vector>

namespace sweep {

// The tool's --plot: a chart of a run's summaries as the bytes of an image file, in the
// format the path's ending names (PNG otherwise). The charts are drawn with Qt; a build
// without it (the Windows cross build) has no plots, and says so before a run starts.
bool PlotsAvailable() noexcept;

// Why a build without plots refuses --plot, for the user.
std::string NoPlotsReason();

// Empty when the chart could not be drawn. `argv0` names the process to Qt.
std::string SweepPlotBytes(const std::vector<experiment::PointSummary>& summaries, int stepMs,
                           const std::string& note, const std::string& path, const char* argv0);
std::string WaterPlotBytes(const std::vector<experiment::WaterSummary>& summaries, const std::string& note,
                           const std::string& path, const char* argv0);

} // namespace sweep
