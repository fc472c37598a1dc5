#include "tools/sweep/ValueList.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace sweep {
namespace {

// A decimal number as mantissa / 10^scale, exact.
struct Decimal {
    std::int64_t mantissa = 0;
    int scale = 0;
};

// Mantissas stay below 2^53, so that turning one into a double is exact and the one
// division by a power of ten (exact up to 10^22) is the only rounding: the result is the
// double nearest the decimal, as reading its text would give.
constexpr std::int64_t kMaxMantissa = std::int64_t{1} << 53;
constexpr int kMaxScale = 15;

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::string Quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

bool LooksNotFinite(std::string_view text)
{
    std::string lower;
    for (const char c : text)
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos;
}

Decimal ParseDecimal(std::string_view text)
{
    const std::string_view number = Trimmed(text);
    if (number.empty())
        throw ValueListError("an empty value");
    std::size_t at = 0;
    bool negative = false;
    if (number[at] == '+' || number[at] == '-') {
        negative = number[at] == '-';
        ++at;
    }
    Decimal decimal;
    bool anyDigit = false;
    bool point = false;
    for (; at < number.size(); ++at) {
        const char c = number[at];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') {
            if (LooksNotFinite(number))
                throw ValueListError(Quoted(number) + " is not a finite number");
            throw ValueListError(Quoted(number) + " is not a decimal number");
        }
        anyDigit = true;
        decimal.mantissa = decimal.mantissa * 10 + (c - '0');
        if (point)
            ++decimal.scale;
        if (decimal.mantissa >= kMaxMantissa || decimal.scale > kMaxScale)
            throw ValueListError(Quoted(number) + " has too many digits");
    }
    if (!anyDigit)
        throw ValueListError(Quoted(number) + " is not a decimal number");
    if (negative)
        decimal.mantissa = -decimal.mantissa;
    return decimal;
}

double Power10(int exponent)
{
    double power = 1.0;
    for (int i = 0; i < exponent; ++i)
        power *= 10.0; // exact: every power of ten up to 10^22 is a double
    return power;
}

double ToDouble(std::int64_t mantissa, int scale)
{
    return static_cast<double>(mantissa) / Power10(scale);
}

// `decimal` with its mantissa brought to `scale` decimals.
std::int64_t Rescaled(const Decimal& decimal, int scale, std::string_view item)
{
    std::int64_t mantissa = decimal.mantissa;
    for (int i = decimal.scale; i < scale; ++i) {
        mantissa *= 10;
        if (mantissa >= kMaxMantissa || mantissa <= -kMaxMantissa)
            throw ValueListError(Quoted(item) + " has too many digits");
    }
    return mantissa;
}

void AppendRange(std::string_view item, std::vector<double>& values)
{
    const std::size_t firstColon = item.find(':');
    const std::size_t secondColon = item.find(':', firstColon + 1);
    if (secondColon == std::string_view::npos || item.find(':', secondColon + 1) != std::string_view::npos)
        throw ValueListError(Quoted(Trimmed(item)) + " is not a range from:to:step");
    const Decimal from = ParseDecimal(item.substr(0, firstColon));
    const Decimal to = ParseDecimal(item.substr(firstColon + 1, secondColon - firstColon - 1));
    const Decimal step = ParseDecimal(item.substr(secondColon + 1));
    if (step.mantissa == 0)
        throw ValueListError("the range " + Quoted(Trimmed(item)) + " has a step of 0");
    if (step.mantissa < 0)
        throw ValueListError("the range " + Quoted(Trimmed(item)) + " has a negative step");
    const int scale = std::max({from.scale, to.scale, step.scale});
    const std::int64_t first = Rescaled(from, scale, item);
    const std::int64_t last = Rescaled(to, scale, item);
    const std::int64_t stride = Rescaled(step, scale, item);
    if (last < first)
        throw ValueListError("the range " + Quoted(Trimmed(item)) + " is empty (it starts above its end)");
    const std::int64_t count = (last - first) / stride + 1;
    if (static_cast<std::size_t>(count) + values.size() > kMaxListValues)
        throw ValueListError("the range " + Quoted(Trimmed(item)) + " has more than " +
                             std::to_string(kMaxListValues) + " values");
    for (std::int64_t index = 0; index < count; ++index)
        values.push_back(ToDouble(first + index * stride, scale));
}

} // namespace

ValueList ParseValueList(std::string_view text)
{
    ValueList list;
    list.text = std::string(Trimmed(text));
    if (list.text.empty())
        throw ValueListError("an empty list");
    std::string_view rest = text;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        if (Trimmed(item).empty())
            throw ValueListError("an empty item in the list " + Quoted(Trimmed(text)));
        if (item.find(':') != std::string_view::npos) {
            AppendRange(item, list.values);
        } else {
            const Decimal decimal = ParseDecimal(item);
            list.values.push_back(ToDouble(decimal.mantissa, decimal.scale));
        }
        if (list.values.size() > kMaxListValues)
            throw ValueListError("the list has more than " + std::to_string(kMaxListValues) + " values");
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return list;
}

ValueList ParseIntegerList(std::string_view text)
{
    ValueList list = ParseValueList(text);
    for (const double value : list.values) {
        if (value != std::floor(value))
            throw ValueListError(FormatNumber(value) + " is not a whole number");
    }
    return list;
}


} // namespace sweep
