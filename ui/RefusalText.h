#pragma once

#include "experiment/Refusal.h"

#include <string>

// The sweep window's sentence for a setting the engine refuses, in the window's own words
// (UTF-8): what is wrong and what to change, never the engine's English line.
std::string RefusalText(experiment::Setting setting);
