#pragma once

#include <string>

namespace experiment {

// The settings of a sweep that a check can refuse, so that whoever shows the refusal can
// point at what set it (a box, an option) and say it in its own words.
enum class Setting {
    PersonSpeed,
    RainSpeed,
    Wind,
    RainAmount,
    Width,
    Height,
    StepMs,
    Repeats,
    CrossingsPerField,
    PointCount, // how many points the lists make together
    // The physical mode's.
    RainRate,
    DropSize,
    Body,
    Distance,
    CrossWind,
    SimulatedDensity,
    // The body's shape.
    Lean,     // a lean beyond its range, or on a shape other than the box
    Umbrella, // no radius, or not above the body
};

// Why a setting cannot be run: the setting, and one line for a user of the command line
// ("person speed must be a finite number above 0 m/s, not nan").
struct Refusal {
    Setting setting;
    std::string reason;
};

} // namespace experiment
