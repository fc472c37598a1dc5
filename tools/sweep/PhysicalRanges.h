#pragma once

#include "settings/SweepSettings.h"

namespace sweep {

// The tool's use of CheckRanges (settings/SettingRanges.h, the bounds and their reasons):
// throws UsageError naming the option, the value and the bound.
void CheckPhysicalRanges(const SweepSettings& settings);


} // namespace sweep
