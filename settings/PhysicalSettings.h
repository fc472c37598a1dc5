#pragma once

#include "experiment/WaterPoint.h"
#include "settings/SettingText.h"
#include "settings/SweepSettings.h"

#include <optional>
#include <string>
#include <vector>

namespace sweep {

// An option and its text, as the command line that reruns a sweep gives it.
struct OptionText {
    std::string option; // "--distance"
    std::string text;   // "100"
};

// One of the physical mode's settings, described once: how the command line's text of it
// is read and checked alone, how the command line that reruns a sweep spells it, its
// line in the CSV header and what it sets in every point of the plan. Null where a
// setting has none of these (the person's speed and the wind are read with the lists
// every sweep holds; the body in 3-D has no header line of its own, the body's says it).
struct PhysicalSetting {
    // Reads the option's text (its default when not given) into the settings; throws
    // SettingTextError naming the option. Settings read earlier in the table are there.
    void (*read)(const OptionTexts& texts, WaterSettings& water) = nullptr;
    // The option and its text in the command line; none where the command line leaves it
    // out (a setting whose default goes without saying, not given).
    std::optional<OptionText> (*spell)(const SweepSettings& settings) = nullptr;
    // The header's line of it, with its unit.
    std::string (*headerLine)(const SweepSettings& settings) = nullptr;
    // What it sets in a point of the plan (a list's values are the plan's axes, below).
    void (*enter)(const WaterSettings& water, experiment::WaterPoint& point) = nullptr;
};

// The physical mode's settings in the order of the command line that reruns a sweep, its
// header's lines and the reading of the options (the repeats, the seed and the step
// follow, as in the pixel mode). Adding a setting: its field in WaterSettings, its row
// here, its option's line in the tool's option table, and what the engine does with it.
const std::vector<PhysicalSetting>& PhysicalSettings();

// One list the physical plan sweeps: its values and the point's value it sets.
struct PhysicalAxis {
    const ValueList& (*values)(const SweepSettings& settings);
    void (*set)(experiment::WaterPoint& point, double value);
};

// The plan's lists, outermost first: rain rate, cross wind, wind, and the person's speed
// varying fastest, so that the points of one curve are neighbours.
const std::vector<PhysicalAxis>& PhysicalAxes();

// The physical mode's settings read from a command line's texts (--rain-rate chose the
// mode), each checked for what it is alone; what they make together (a lean on an
// ellipse, an umbrella under the head) the plan refuses. Throws SettingTextError.
WaterSettings ReadWaterSettings(const OptionTexts& texts);

} // namespace sweep
