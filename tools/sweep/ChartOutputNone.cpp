// ChartOutput in a build without Qt: no plot is drawn. --plot is refused before a run
// (PlotSupport.h), so these are never reached by the tool; they say why all the same.
#include "tools/sweep/ChartOutput.h"

#include "tools/sweep/PlotSupport.h"

namespace sweep {

void WriteHitsPlot(OutputFile&, const std::vector<experiment::PointSummary>&, int, const std::string&, const char*)
{
    throw OutputError(std::string(kNoPlotsReason));
}

void WriteWaterPlot(OutputFile&, const std::vector<experiment::WaterSummary>&, const std::string&, const char*)
{
    throw OutputError(std::string(kNoPlotsReason));
}

} // namespace sweep
