#include "tools/sweep/TextTable.h"

#include "settings/FormatNumber.h"

#include <charconv>
#include <cmath>

namespace sweep {

std::string Fixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return "-";
    if (value == 0.0)
        value = 0.0;
    char buffer[64];
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return FormatNumber(value);
    std::string text(buffer, result.ptr);
    if (text.starts_with("-") && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1); // "-0.00" reads as 0
    return text;
}

std::string Signed(double value, int decimals)
{
    const std::string text = Fixed(value, decimals);
    return value > 0.0 && text != "-" && text.find_first_not_of("0.") != std::string::npos ? "+" + text : text;
}

} // namespace sweep
