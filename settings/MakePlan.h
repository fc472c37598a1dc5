#pragma once

#include "experiment/SweepPlan.h"
#include "experiment/WaterSweep.h"
#include "settings/RefusedSetting.h"
#include "settings/SweepSettings.h"

namespace sweep {

// The plan a sweep's settings make: every combination of the lists (person speed
// varying fastest, so that the points of one curve are neighbours), each point
// `repeats` times. Throws RefusedSetting, naming the setting, for a value or a
// combination the engine cannot run.
experiment::SweepPlan MakePlan(const SweepSettings& settings);

// The physical mode's plan (settings.water must be there): every combination of speed
// (fastest), wind, cross wind and rain rate (outermost), each point `repeats` times.
// Throws RefusedSetting, naming the setting, for what the engine cannot run.
experiment::WaterPlan MakeWaterPlan(const SweepSettings& settings);

} // namespace sweep
