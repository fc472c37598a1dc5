#pragma once

#include "experiment/WaterSweep.h"
#include "settings/RefusedSetting.h"
#include "settings/SweepSettings.h"

namespace sweep {

// The physical mode's plan (settings.water must be there): every combination of speed
// (fastest), wind, cross wind and rain rate (outermost), each point `repeats` times.
// Throws RefusedSetting, naming the setting, for what the engine cannot run.
experiment::WaterPlan MakeWaterPlan(const SweepSettings& settings);

} // namespace sweep
