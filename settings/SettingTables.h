#pragma once

#include "experiment/SweepPlan.h"
#include "experiment/WaterPoint.h"
#include "settings/SettingRow.h"

namespace sweep {

// Each mode's settings, described once as rows (settings/SettingRow.h). Adding a setting:
// its field in SweepSettings (the physical mode's in WaterSettings), its row in the mode's
// table (settings/PixelSettings.cpp or settings/PhysicalSettings.cpp), its option's line
// in the tool's option table, and what the engine does with it.
const ModeSettings<experiment::PointSettings>& PixelSettings();
const ModeSettings<experiment::WaterPoint>& PhysicalSettings();

// The settings a command line's texts give, in the mode they chose (--rain-rate: the
// physical), each checked for what it is alone; what they make together (a lean on an
// ellipse, an umbrella under the head) the plan refuses. Throws SettingTextError.
SweepSettings ReadSweepSettings(const OptionTexts& texts, bool physical);

} // namespace sweep
