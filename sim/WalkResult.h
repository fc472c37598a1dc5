#pragma once

#include <cstdint>
#include <string>

// A finished walk as numbers, and what a caller needs to run it again: the field's size,
// the seed and the rain it crossed.
struct WalkResult {
    double speed = 0.0;     // the person's walking speed, m/s
    int hits = 0;           // drops collected over the crossing
    double seconds = -1.0;  // the walk timer's reading at arrival; -1.0 without a counter
    double rainSpeed = 0.0; // the fall speed of the walk's last step, m/s
    int rainAmount = 0;     // the rain amount of the walk's last step, percent of the width
    double windSpeed = 0.0; // the wind of the walk's last step, m/s; positive: a tail wind
    // The rain speed, amount or wind was not the same in every step of the walk (a slider
    // moved during it): the crossing does not stand for one rain setting.
    bool rainChanged = false;
    int width = 0;          // the field, pixels
    int height = 0;
    std::uint32_t seed = 0; // the seed the field's drop generator was prepared with
};

// "%.1lf m/s: %d rain hits, %.1lf sec" from speed, hits and seconds, written the same in
// every locale; a speed like 1e300 has hundreds of digits and is never cut off.
std::string FormatResultLine(const WalkResult& result);
