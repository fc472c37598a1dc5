#pragma once

#include "settings/ValueList.h"

#include <stdexcept>
#include <string_view>

namespace sweep {

// Reads a value list as typed on the command line: items separated by commas, each a
// decimal number ("4.5", "-2") or a range "from:to:step" (1:2:0.3 is 1, 1.3, 1.6, 1.9).
//
// Numbers are read as decimals, not as doubles: a range's values are counted and formed
// in exact decimal arithmetic (settings/Decimal.h), and each is then the double nearest
// its decimal value, so 0.5:10:0.5 has exactly 20 values and its 0.3-like values are
// those "0.3" would give.

// Thrown with a message that names what is wrong with the text, without the option.
class ValueListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

ValueList ParseValueList(std::string_view text);

// As ParseValueList, for lists whose every value must be a whole number (pixels, the
// amount of rain).
ValueList ParseIntegerList(std::string_view text);

} // namespace sweep
