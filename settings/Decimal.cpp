#include "settings/Decimal.h"

#include <algorithm>
#include <cmath>

namespace sweep {
namespace {

double Power10(int exponent)
{
    double power = 1.0;
    for (int i = 0; i < exponent; ++i)
        power *= 10.0; // exact: every power of ten up to 10^22 is a double
    return power;
}

// `decimal` with its mantissa brought to `scale` decimals; none when it grows too large.
std::optional<std::int64_t> Rescaled(const Decimal& decimal, int scale)
{
    std::int64_t mantissa = decimal.mantissa;
    for (int i = decimal.scale; i < scale; ++i) {
        mantissa *= 10;
        if (mantissa >= kMaxMantissa || mantissa <= -kMaxMantissa)
            return std::nullopt;
    }
    return mantissa;
}

} // namespace

double ToDouble(const Decimal& decimal)
{
    return static_cast<double>(decimal.mantissa) / Power10(decimal.scale);
}

std::optional<Decimal> DecimalOf(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    for (int scale = 0; scale <= kMaxScale; ++scale) {
        const double scaled = value * Power10(scale);
        if (!(std::abs(scaled) < static_cast<double>(kMaxMantissa)))
            return std::nullopt;
        const Decimal decimal{std::llround(scaled), scale};
        if (ToDouble(decimal) == value)
            return decimal;
    }
    return std::nullopt;
}

std::string DecimalText(const Decimal& decimal)
{
    const bool negative = decimal.mantissa < 0;
    std::string digits = std::to_string(negative ? -decimal.mantissa : decimal.mantissa);
    if (decimal.scale > 0) {
        const auto scale = static_cast<std::size_t>(decimal.scale);
        if (digits.size() <= scale)
            digits.insert(0, scale + 1 - digits.size(), '0');
        digits.insert(digits.size() - scale, 1, '.');
    }
    return negative ? "-" + digits : digits;
}

RangeFault AppendRange(const Decimal& from, const Decimal& to, const Decimal& step, std::size_t maxValues,
                       std::vector<double>& values)
{
    if (step.mantissa == 0)
        return RangeFault::ZeroStep;
    if (step.mantissa < 0)
        return RangeFault::NegativeStep;
    const int scale = std::max({from.scale, to.scale, step.scale});
    const std::optional<std::int64_t> first = Rescaled(from, scale);
    const std::optional<std::int64_t> last = Rescaled(to, scale);
    const std::optional<std::int64_t> stride = Rescaled(step, scale);
    if (!first || !last || !stride)
        return RangeFault::TooManyDigits;
    if (*last < *first)
        return RangeFault::Empty;
    const std::int64_t count = (*last - *first) / *stride + 1;
    if (static_cast<std::size_t>(count) + values.size() > maxValues)
        return RangeFault::TooManyValues;
    for (std::int64_t index = 0; index < count; ++index)
        values.push_back(ToDouble(Decimal{*first + index * *stride, scale}));
    return RangeFault::None;
}

} // namespace sweep
