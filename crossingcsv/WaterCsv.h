#pragma once

#include "experiment/WaterSummary.h"
#include "experiment/WaterSweep.h"

#include <string>

// The rows of a physical sweep's CSV files: one crossing or one point's summary a line,
// water in mL by face (the side face computed, not simulated) beside the box formula.
namespace sweep {

// "marshall-palmer", or the one drop size in mm.
std::string DropSizeText(double dropDiameter);

std::string WaterCrossingColumns();
std::string WaterCrossingRow(const experiment::WaterPlan& plan, const experiment::WaterCrossingResult& result);

std::string WaterSummaryColumns();
std::string WaterSummaryRow(const experiment::WaterSummary& summary);

} // namespace sweep
