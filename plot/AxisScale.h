#pragma once

#include <QString>

#include <vector>

namespace plot {

// The range of an axis and its ticks: round numbers (1, 2 or 5 times a power of ten
// apart) that cover the data, with the number of decimals their labels need.
struct AxisScale {
    double from = 0.0;
    double to = 1.0;
    double step = 0.2;
    int decimals = 1;
    std::vector<double> ticks;

    QString Label(double value) const;
};

// A scale covering [low, high] with about `targetTicks` intervals. The ends are widened to
// whole steps. An empty or inverted range, or one that is not finite, gets a unit range
// around what there is, so that a chart with one point or none still has axes.
AxisScale NiceScale(double low, double high, int targetTicks);

// A scale exactly [from, to] (a range the caller fixed), with round ticks inside it.
AxisScale FixedScale(double from, double to, int targetTicks);

} // namespace plot
