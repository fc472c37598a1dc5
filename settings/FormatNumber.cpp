#include "settings/FormatNumber.h"

#include <charconv>
#include <cmath>

namespace sweep {

std::string FormatNumber(double value)
{
    // A number that does not exist is "nan" whatever its sign bit (0/0 sets it), as the
    // reader takes it: one spelling, so that a column compares the same everywhere.
    if (std::isnan(value))
        return "nan";
    if (value == 0.0)
        value = 0.0; // no "-0"
    char buffer[32];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace sweep
