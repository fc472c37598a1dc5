#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sweep {

// The values one setting of a sweep takes, with how they are spelled in the command line
// of a CSV header: items separated by commas, each a decimal number ("4.5", "-2") or a
// range "from:to:step" (1:2:0.3 is 1, 1.3, 1.6, 1.9).
//
// Numbers are read as decimals, not as doubles: a range's values are counted and formed
// in exact decimal arithmetic (settings/Decimal.h), and each is then the double nearest
// its decimal value, so 0.5:10:0.5 has exactly 20 values and its 0.3-like values are
// those "0.3" would give. The tool reads lists from text; the sweep window makes them
// from the numbers in its boxes, spelled as the tool would read them back.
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

// Thrown with a message that names what is wrong with the text, without the option.
class ValueListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a value list as typed on the command line.
ValueList ParseValueList(std::string_view text);

// As ParseValueList, for lists whose every value must be a whole number (pixels, the
// amount of rain).
ValueList ParseIntegerList(std::string_view text);

} // namespace sweep
