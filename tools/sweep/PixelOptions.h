#pragma once

#include "settings/SweepSettings.h"
#include "tools/sweep/OptionTable.h"

namespace sweep {

// The lists and counts every sweep's settings hold, in the order they are checked: the
// person's speeds, the pixel rain's speeds, the wind, the pixel mode's amounts and views
// (a physical sweep keeps those at their defaults, as it refuses them given), repeats,
// seed and step. Throws UsageError naming the option.
void ReadSweepLists(const CommandLineTexts& texts, SweepSettings& settings);

// The pixel mode's person: its shape and lean, read as the physical mode reads its own;
// what they make together (a lean on an ellipse, beyond 60 degrees) the plan refuses, in
// both modes alike.
void ReadPixelPerson(const CommandLineTexts& texts, SweepSettings& settings);

} // namespace sweep
