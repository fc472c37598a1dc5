#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sweep {

// The values one setting of a sweep takes, with how they are spelled in the command line
// of a CSV header: items separated by commas, each a decimal number ("4.5", "-2") or a
// range "from:to:step" (see AppendRange in settings/Decimal.h).
struct ValueList {
    std::string text; // as typed, or as made from numbers below
    std::vector<double> values;
};

// The most values one list may have; a range that would make more is refused rather
// than filling the memory.
inline constexpr std::size_t kMaxListValues = 100000;

// One value, spelled in plain decimals; none for a value no decimal of at most 15 places
// gives back exactly (not finite, say).
std::optional<ValueList> OneValue(double value);

// The range from:to:step of these numbers, formed in the same exact decimal arithmetic as
// the same range typed on a command line, so that the header's command line runs the very
// same values again. None when a number has no exact decimal or the range cannot be made
// (a step not above 0, `to` below `from`, too many digits or more than kMaxListValues).
std::optional<ValueList> RangeList(double from, double to, double step);

} // namespace sweep
