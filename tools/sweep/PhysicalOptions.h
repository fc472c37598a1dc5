#pragma once

#include "settings/SweepSettings.h"
#include "tools/sweep/OptionTable.h"

namespace sweep {

// The physical mode's settings as the command line gives them (--rain-rate chose the
// mode): the rain, the body (a box, its side-view shape and lean, an umbrella, or a body
// in 3-D), the walk and the simulated density, each checked for what it is alone; what
// they make together (a lean on an ellipse, an umbrella under the head) the plan refuses.
// Throws UsageError naming the option.
WaterSettings ReadWaterSettings(const CommandLineTexts& texts);

} // namespace sweep
