#pragma once

#include "experiment/SweepPlan.h"
#include "settings/RefusedSetting.h"
#include "settings/SweepSettings.h"

namespace sweep {

// The plan a sweep's settings make: every combination of the lists (person speed
// varying fastest, so that the points of one curve are neighbours), each point
// `repeats` times. Throws RefusedSetting, naming the setting, for a value or a
// combination the engine cannot run.
experiment::SweepPlan MakePlan(const SweepSettings& settings);

} // namespace sweep
