#pragma once

#include "experiment/Refusal.h"

#include <string>

// The sweep window's sentence for a setting the engine refuses, in the window's own words
// (UTF-8): what is wrong and what to change, never the engine's English line.
std::string RefusalText(experiment::Setting setting);

// The window's sentence for a speed outside the range every sweep keeps to
// (sweep::CheckSpeedRange: person speed, rain speed, wind), with its bounds.
std::string RangeText(experiment::Setting setting);

// The window's sentence for speeds that a step of the sweep would carry too far
// (sweep::CheckRanges past the ranges: the person beyond its width, Setting::PersonSpeed,
// or the rain with the wind beyond the person's height, Setting::RainSpeed).
std::string StepRefusalText(experiment::Setting setting);
