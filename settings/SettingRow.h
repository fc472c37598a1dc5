#pragma once

#include "settings/SettingText.h"
#include "settings/SweepSettings.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sweep {

// An option and its text, as the command line that reruns a sweep gives it.
struct OptionText {
    std::string option; // "--distance"
    std::string text;   // "100"
};

// One setting of a sweep, described once for either mode (Point: what the mode's plan
// holds per point): how the command line's text of it is read and checked alone, how the
// command line that reruns the sweep spells it, its line in the CSV header and what it
// sets in every point of the plan. Empty where a setting has none of these (the body in
// 3-D has no header line of its own, the body's says it; the repeats, the seed and the
// step set the plan, not its points, and the header closes with them).
template <class Point>
struct SettingRow {
    // Reads the option's text (its default when not given) into the settings; throws
    // SettingTextError naming the option. Settings read earlier in the table are there.
    std::function<void(const OptionTexts& texts, SweepSettings& settings)> read = {};
    // The option and its text in the command line; none where the command line leaves it
    // out (a setting whose default goes without saying, not given).
    std::function<std::optional<OptionText>(const SweepSettings& settings)> spell = {};
    // The header's line of it, with its unit; empty for none.
    std::function<std::string(const SweepSettings& settings)> headerLine = {};
    // What it sets in a point of the plan (a list's values are the plan's axes, below).
    std::function<void(const SweepSettings& settings, Point& point)> enter = {};
    // Refuses (RefusedSetting, naming the setting) a value no plan can hold, for settings
    // that did not come through `read` (the window's boxes); the engine's check of every
    // point follows.
    std::function<void(const SweepSettings& settings)> check = {};
};

// One list a plan sweeps: its values and the point's value it sets. No values: the
// settings have no such list, and the point keeps what the outer lists set.
template <class Point>
struct PlanAxis {
    std::function<const ValueList*(const SweepSettings& settings)> values = {};
    std::function<void(Point& point, double value)> set = {};
};

// A mode's settings: its rows in the order of the command line that reruns a sweep, of
// its header's lines and of the reading of the options (the repeats, the seed and the
// step last, as in every mode), and the lists its plan sweeps, outermost first, the
// person's speed varying fastest so that the points of one curve are neighbours.
template <class Point>
struct ModeSettings {
    std::vector<SettingRow<Point>> rows;
    std::vector<PlanAxis<Point>> axes;
};

// The walks over a mode's rows: read every option, spell the command line, write the
// header's lines, check the values, fill in a point.
template <class Point>
void ReadRows(const ModeSettings<Point>& mode, const OptionTexts& texts, SweepSettings& settings)
{
    for (const SettingRow<Point>& row : mode.rows) {
        if (row.read)
            row.read(texts, settings);
    }
}

template <class Point>
std::vector<OptionText> SpelledOptions(const ModeSettings<Point>& mode, const SweepSettings& settings)
{
    std::vector<OptionText> options;
    for (const SettingRow<Point>& row : mode.rows) {
        if (std::optional<OptionText> spelled = row.spell ? row.spell(settings) : std::nullopt)
            options.push_back(std::move(*spelled));
    }
    return options;
}

template <class Point>
std::string HeaderLines(const ModeSettings<Point>& mode, const SweepSettings& settings)
{
    std::string lines;
    for (const SettingRow<Point>& row : mode.rows) {
        if (row.headerLine)
            lines += row.headerLine(settings);
    }
    return lines;
}

template <class Point>
void CheckRows(const ModeSettings<Point>& mode, const SweepSettings& settings)
{
    for (const SettingRow<Point>& row : mode.rows) {
        if (row.check)
            row.check(settings);
    }
}

template <class Point>
void EnterRows(const ModeSettings<Point>& mode, const SweepSettings& settings, Point& point)
{
    for (const SettingRow<Point>& row : mode.rows) {
        if (row.enter)
            row.enter(settings, point);
    }
}

} // namespace sweep
