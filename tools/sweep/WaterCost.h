#pragma once

#include "experiment/WaterSweep.h"
#include "tools/sweep/RunCost.h"

namespace sweep {

// What a physical sweep's crossings cost one core, s: each a constant part and a part for
// every second the walk takes (distance / speed), as measured on this tool's reference
// machine (100 m at 1 m/s: 27 ms a crossing; at 8 m/s: 6 ms).
double WaterCoreSeconds(const experiment::WaterPlan& plan);

// The physical mode's cost, for CheckCost: the whole plan's (a shard's share is at most
// that).
RunCost CostOf(const experiment::WaterPlan& plan);

} // namespace sweep
