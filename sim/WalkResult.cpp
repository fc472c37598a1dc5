#include "WalkResult.h"

#include <charconv>
#include <iterator>

namespace {

// Appends a value as "%.1lf" writes it in the C locale. The line must read the same on
// every desktop, whatever the process's locale says about decimal separators.
void AppendOneDecimal(std::string& line, double value)
{
    char text[400]; // the longest double, 1.8e308, takes 312 characters here
    const auto end = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed, 1).ptr;
    line.append(text, end);
}

} // namespace

std::string FormatResultLine(const WalkResult& result)
{
    std::string line;
    AppendOneDecimal(line, result.speed);
    line += " m/s: ";
    line += std::to_string(result.hits);
    line += " rain hits, ";
    AppendOneDecimal(line, result.seconds);
    line += " sec";
    return line;
}
