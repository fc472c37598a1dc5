#include "plot/AxisScale.h"

#include <algorithm>
#include <cmath>

namespace plot {
namespace {

// The round step (1, 2 or 5 times a power of ten) nearest above span / targetTicks, and
// the decimals its multiples need.
struct RoundStep {
    double step;
    int decimals;
};

RoundStep RoundStepFor(double span, int targetTicks)
{
    const double rough = span / std::max(targetTicks, 1);
    const int exponent = static_cast<int>(std::floor(std::log10(rough)));
    const double magnitude = std::pow(10.0, exponent);
    const double residual = rough / magnitude;
    // A little slack, so that a range a rounding error wider than 10 still gets the steps
    // of 10 (10.000000000000002 / 5 is just above 2).
    constexpr double slack = 1e-9;
    double mantissa = 10.0;
    if (residual <= 1.0 + slack)
        mantissa = 1.0;
    else if (residual <= 2.0 + slack)
        mantissa = 2.0;
    else if (residual <= 5.0 + slack)
        mantissa = 5.0;
    const int stepExponent = mantissa == 10.0 ? exponent + 1 : exponent;
    return {mantissa * magnitude, std::max(0, -stepExponent)};
}

// Ticks are whole multiples of the step, computed from their index, so that no sum of
// steps drifts (0.1 + 0.1 + 0.1 is not 0.3).
std::vector<double> TicksWithin(double from, double to, double step)
{
    std::vector<double> ticks;
    const double first = std::ceil(from / step - 1e-9);
    const double last = std::floor(to / step + 1e-9);
    for (double index = first; index <= last; index += 1.0)
        ticks.push_back(index * step);
    return ticks;
}

bool UsableRange(double low, double high)
{
    return std::isfinite(low) && std::isfinite(high) && high > low;
}

} // namespace

QString AxisScale::Label(double value) const
{
    if (std::abs(value) < step * 1e-9)
        value = 0.0; // no "-0"
    return QString::number(value, 'f', decimals);
}

AxisScale NiceScale(double low, double high, int targetTicks)
{
    if (!UsableRange(low, high)) {
        const double centre = std::isfinite(low) ? low : (std::isfinite(high) ? high : 0.0);
        const double half = centre == 0.0 ? 0.5 : std::abs(centre) * 0.5;
        low = centre - half;
        high = centre + half;
    }
    const RoundStep round = RoundStepFor(high - low, targetTicks);
    AxisScale scale;
    scale.step = round.step;
    scale.decimals = round.decimals;
    scale.from = std::floor(low / round.step + 1e-9) * round.step;
    scale.to = std::ceil(high / round.step - 1e-9) * round.step;
    scale.ticks = TicksWithin(scale.from, scale.to, round.step);
    return scale;
}

AxisScale FixedScale(double from, double to, int targetTicks)
{
    if (!UsableRange(from, to))
        return NiceScale(from, to, targetTicks);
    const RoundStep round = RoundStepFor(to - from, targetTicks);
    AxisScale scale;
    scale.from = from;
    scale.to = to;
    scale.step = round.step;
    scale.decimals = round.decimals;
    scale.ticks = TicksWithin(from, to, round.step);
    return scale;
}

} // namespace plot
