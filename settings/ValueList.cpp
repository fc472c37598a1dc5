#include "settings/ValueList.h"

#include "settings/FormatNumber.h"
#include "settings/Decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace sweep {

std::optional<ValueList> OneValue(double value)
{
    const std::optional<Decimal> decimal = DecimalOf(value);
    if (!decimal)
        return std::nullopt;
    return ValueList{DecimalText(*decimal), {ToDouble(*decimal)}};
}

std::optional<ValueList> RangeList(double from, double to, double step)
{
    const std::optional<Decimal> first = DecimalOf(from);
    const std::optional<Decimal> last = DecimalOf(to);
    const std::optional<Decimal> stride = DecimalOf(step);
    if (!first || !last || !stride)
        return std::nullopt;
    ValueList list;
    if (AppendRange(*first, *last, *stride, kMaxListValues, list.values) != RangeFault::None)
        return std::nullopt;
    list.text = DecimalText(*first) + ":" + DecimalText(*last) + ":" + DecimalText(*stride);
    return list;
}

namespace {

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

// The exponent of a number in the C library's notation (1e6, 2.5E-3): the decimal's
// point moves, and it stays exact.
void ApplyExponent(std::string_view number, std::string_view exponent, Decimal& decimal)
{
    int power = 0;
    const char* begin = exponent.data() + (exponent.starts_with('+') ? 1 : 0);
    const char* end = exponent.data() + exponent.size();
    const std::from_chars_result read = std::from_chars(begin, end, power);
    if (begin == end || read.ptr != end || read.ec != std::errc())
        throw ValueListError(Quoted(number) + " is not a decimal number");
    for (; power > 0; --power) {
        if (decimal.scale > 0) {
            --decimal.scale;
        } else {
            decimal.mantissa *= 10;
            if (decimal.mantissa >= kMaxMantissa)
                throw ValueListError(Quoted(number) + " is too large a number");
        }
    }
    decimal.scale -= power;
    if (decimal.scale > kMaxScale)
        throw ValueListError(Quoted(number) + " has more than " + std::to_string(kMaxScale) + " decimals");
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
        if ((c == 'e' || c == 'E') && anyDigit) {
            ApplyExponent(number, number.substr(at + 1), decimal);
            break;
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

void AppendRangeItem(std::string_view item, std::vector<double>& values)
{
    const std::size_t firstColon = item.find(':');
    const std::size_t secondColon = item.find(':', firstColon + 1);
    if (secondColon == std::string_view::npos || item.find(':', secondColon + 1) != std::string_view::npos)
        throw ValueListError(Quoted(Trimmed(item)) + " is not a range from:to:step");
    const Decimal from = ParseDecimal(item.substr(0, firstColon));
    const Decimal to = ParseDecimal(item.substr(firstColon + 1, secondColon - firstColon - 1));
    const Decimal step = ParseDecimal(item.substr(secondColon + 1));
    const std::size_t before = values.size();
    switch (sweep::AppendRange(from, to, step, kMaxListValues, values)) {
    case RangeFault::None:
        return;
    case RangeFault::ZeroStep:
        throw ValueListError("the range " + Quoted(Trimmed(item)) + " has a step of 0");
    case RangeFault::NegativeStep:
        throw ValueListError("the range " + Quoted(Trimmed(item)) + " has a negative step");
    case RangeFault::TooManyDigits:
        throw ValueListError(Quoted(item) + " has too many digits");
    case RangeFault::Empty:
        throw ValueListError("the range " + Quoted(Trimmed(item)) + " is empty (it starts above its end)");
    case RangeFault::TooManyValues:
        // The cap is the whole list's: a range that only crosses it after the items before
        // is not itself too long.
        if (before > 0)
            throw ValueListError("the list has more than " + std::to_string(kMaxListValues) +
                                 " values in all (" + std::to_string(before) + " before the range " +
                                 Quoted(Trimmed(item)) + ")");
        throw ValueListError("the range " + Quoted(Trimmed(item)) + " has more than " +
                             std::to_string(kMaxListValues) + " values");
    }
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
            AppendRangeItem(item, list.values);
        } else {
            const Decimal decimal = ParseDecimal(item);
            list.values.push_back(ToDouble(decimal));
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
