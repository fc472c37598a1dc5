#pragma once

#include "experiment/Refusal.h"
#include "experiment/WindLimits.h"
#include "settings/SweepSettings.h"

#include <optional>

namespace sweep {

// What a sweep's speeds may be for a crossing of rain to mean anything, each for a reason
// a user can check; the one home of these bounds, which the tool, both sweep window pages
// and merge (through the tool's reading of a header's command line) all check against,
// so that a sweep a window starts is always one its header's command line reruns:
//  - a person walks or runs at 0.01 to 15 m/s: a shuffle takes 17 minutes over the 10 m
//    field, and the fastest sprint ever timed is 12.4 m/s;
//  - rain falls at 0.1 to 50 m/s: drizzle at about 2, the largest drops at 9 (their
//    terminal speed), hail at up to some 40;
//  - wind blows at most experiment::kMostWind either way (experiment/WindLimits.h; the
//    physical mode's points hold a tighter limit of their own there);
//  - in the pixel mode one step may move the person no more than its own width, nor the
//    rain more than the person's height (1.7 m), or the step jumps over drops it should
//    meet; the physical mode's path test meets every drop at any step (1 to 1000 ms).
inline constexpr double kLeastPersonSpeed = 0.01; // m/s
inline constexpr double kMostPersonSpeed = 15.0;  // m/s
inline constexpr double kLeastRainSpeed = 0.1;    // m/s
inline constexpr double kMostRainSpeed = 50.0;    // m/s
inline constexpr int kLeastStepMs = 1;            // ms, the simulated interval of a step
inline constexpr int kMostStepMs = 1000;          // ms

// Why one value of a speed setting (PersonSpeed, RainSpeed or Wind) is outside its range:
// the setting, and the tool's line ("--speed: 30 m/s is outside 0.01 to 15 m/s (...)");
// nothing when it is inside, or for any other setting.
std::optional<experiment::Refusal> CheckSpeedRange(experiment::Setting setting, double value);

// The first value of the settings' speed lists (person, rain, wind; the physical mode has
// no rain speed of its own) outside its range, or nothing.
std::optional<experiment::Refusal> CheckSpeedRanges(const SweepSettings& settings);

// The speeds' ranges, then (in the pixel mode) the step against the fastest person
// (Setting::PersonSpeed) and the fastest rain with the wind (Setting::RainSpeed): the first refusal, in the tool's
// words naming the option, the value and the bound, or nothing.
std::optional<experiment::Refusal> CheckRanges(const SweepSettings& settings);

} // namespace sweep
