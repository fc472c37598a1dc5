#include "tools/sweep/PlotDrawing.h"

// A build without Qt (the Windows cross build): every other output works; --plot is
// refused before the run, so that nobody waits for a sweep to learn it has no chart.
namespace sweep {

bool PlotsAvailable() noexcept
{
    return false;
}

std::string NoPlotsReason()
{
    return "--plot: plotting is not in this build (its charts are drawn with Qt, which it lacks); "
           "the rows (--csv) and the summary (--summary) hold everything a plot shows";
}

std::string SweepPlotBytes(const std::vector<experiment::PointSummary>&, int, const std::string&, const std::string&,
                           const char*)
{
    return {};
}

std::string WaterPlotBytes(const std::vector<experiment::WaterSummary>&, const std::string&, const std::string&,
                           const char*)
{
    return {};
}

} // namespace sweep
