#pragma once

#include "experiment/WaterSweep.h"

namespace sweep {

// What a physical sweep's crossings cost one core, s: each a constant part and a part for
// every second the walk takes (distance / speed), as measured on this tool's reference
// machine (100 m at 1 m/s: 27 ms a crossing; at 8 m/s: 6 ms).
double WaterCoreSeconds(const experiment::WaterPlan& plan);

// The physical mode's bound, as the pixel mode's CheckCost: a sweep past a year of one
// core is refused (UsageError) before it runs; one of ten minutes or more says so first
// (unless quiet). `what` names it in the refusal ("the sweep", "--compare").
void CheckWaterCost(const experiment::WaterPlan& plan, int jobs, bool quiet, const char* what);

} // namespace sweep
