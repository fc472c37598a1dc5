#pragma once

#include "settings/SweepSettings.h"

namespace sweep {

// What a sweep's values may be for a crossing of rain to mean anything, each for a reason
// a user can check (the help gives them beside the options):
//  - a person walks or runs at 0.01 to 15 m/s: a shuffle takes 17 minutes over the 10 m
//    field, and the fastest sprint ever timed is 12.4 m/s;
//  - rain falls at 0.1 to 50 m/s: drizzle at about 2, the largest drops at 9 (their
//    terminal speed), hail at up to some 40;
//  - wind blows at most 120 m/s either way: the strongest gust measured was 113 m/s;
//  - in the pixel mode one step may move the person no more than its own width, nor the
//    rain more than the person's height (1.7 m), or the step jumps over drops it should
//    meet; the physical mode's path test meets every drop at any step (1 to 1000 ms).
// Throws UsageError naming the option, the value and the bound.
void CheckPhysicalRanges(const SweepSettings& settings);

inline constexpr double kLeastPersonSpeed = 0.01; // m/s
inline constexpr double kMostPersonSpeed = 15.0;  // m/s
inline constexpr double kLeastRainSpeed = 0.1;    // m/s
inline constexpr double kMostRainSpeed = 50.0;    // m/s
inline constexpr double kMostWind = 120.0;        // m/s, either way

} // namespace sweep
