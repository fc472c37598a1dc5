#pragma once

#include "settings/CsvHeader.h" // ListLine
#include "settings/SettingRanges.h"
#include "settings/SettingRow.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

// The kinds of row both modes' tables are made of: a list, a setting in the command line
// only when given, the side view's shape and lean, the counts every sweep ends with. A
// row's `Get` names where its value lives: a member of SweepSettings (&SweepSettings::speed)
// or a lambda taking the settings, const or not (reaching into the physical mode's own).
namespace sweep {

inline constexpr int kMaxRepeats = 1'000'000;

// A setting always in the command line, as spelled.
template <class Value>
std::optional<OptionText> Always(const char* option, const SpelledValue<Value>& setting)
{
    return OptionText{option, setting.text};
}

// A setting in the command line only when given.
template <class Value>
std::optional<OptionText> IfGiven(const char* option, const SpelledValue<Value>& setting)
{
    if (!setting.given)
        return std::nullopt;
    return OptionText{option, setting.text};
}

// A list (of whole numbers when `integers`), always in the command line; its header line
// "# name: text (n values)unit".
template <class Point, class Get>
SettingRow<Point> ListRow(const char* option, Get list, const char* name, const char* unit, bool integers = false)
{
    return {
        .read = [=](const OptionTexts& texts,
                    SweepSettings& s) { std::invoke(list, s) = ReadList(option, texts.Text(option), integers); },
        .spell = [=](const SweepSettings& s) { return std::optional<OptionText>{{option, std::invoke(list, s).text}}; },
        .headerLine = [=](const SweepSettings& s) { return ListLine(name, std::invoke(list, s), unit); },
    };
}

// A setting in the command line only when given, read by `read` (which leaves it as it is
// when not given), setting `member` of every point.
template <class Point, class Get, class Value, class Read>
SettingRow<Point> GivenRow(const char* option, Read read, Get setting, Value Point::*member)
{
    return {
        .read = [=](const OptionTexts& texts, SweepSettings& s) { read(texts, std::invoke(setting, s)); },
        .spell = [=](const SweepSettings& s) { return IfGiven(option, std::invoke(setting, s)); },
        .enter = [=](const SweepSettings& s, Point& point) { point.*member = std::invoke(setting, s).value; },
    };
}

// --body-shape's side view and --lean, as both modes read them.
template <class Point, class Get>
SettingRow<Point> ShapeRow(Get shape)
{
    return GivenRow("--body-shape", ReadGivenShape, shape, &Point::shape);
}

template <class Point, class Get>
SettingRow<Point> LeanRow(Get lean)
{
    return GivenRow("--lean", ReadGivenLean, lean, &Point::lean);
}

// A count always in the command line, as a whole number in [least, most].
template <class Point, class Integer>
SettingRow<Point> CountRow(const char* option, Integer SweepSettings::*count, Integer least, Integer most)
{
    return {
        .read = [=](const OptionTexts& texts,
                    SweepSettings& s) { s.*count = ReadWholeNumber(option, texts.Text(option), least, most); },
        .spell = [=](const SweepSettings& s) { return std::optional<OptionText>{{option, std::to_string(s.*count)}}; },
    };
}

// The rows every mode's table ends with: the repeats, the seed and the step. They set the
// plan, not its points; the header closes with them and the plan's size.
template <class Point>
std::vector<SettingRow<Point>> CountRows()
{
    return {
        CountRow<Point>("--repeats", &SweepSettings::repeats, 1, kMaxRepeats),
        CountRow<Point>("--seed", &SweepSettings::seed, std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max()),
        CountRow<Point>("--step-ms", &SweepSettings::stepMs, kLeastStepMs, kMostStepMs),
    };
}

// A mode's table: its own rows, the counts after them, and its plan's lists.
template <class Point>
ModeSettings<Point> TableOf(std::vector<SettingRow<Point>> rows, std::vector<PlanAxis<Point>> axes)
{
    for (SettingRow<Point>& row : CountRows<Point>())
        rows.push_back(std::move(row));
    return {std::move(rows), std::move(axes)};
}

// A point's value from a list's: a whole number's beyond 2e9 held at 2e9, which the
// engine's checks then refuse by name.
template <class Member>
Member PointValue(double value)
{
    if constexpr (std::is_integral_v<Member>)
        return value > 2e9 ? Member{2'000'000'000} : static_cast<Member>(value);
    else
        return value;
}

// A list the plan sweeps, its values setting `member` of every point.
template <class Point, class Get, class Member>
PlanAxis<Point> Axis(Get list, Member Point::*member)
{
    return {[=](const SweepSettings& s) -> const ValueList* { return &std::invoke(list, s); },
            [=](Point& point, double value) { point.*member = PointValue<Member>(value); }};
}

} // namespace sweep
