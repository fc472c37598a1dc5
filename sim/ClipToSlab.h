#pragma once

#include <algorithm>
#include <utility>

// Narrows [t0, t1] to the times at which p + t * d lies in [low, high], bounds included;
// false when there are none. A drop's path over one step, taken relative to the body, is
// clipped against the body's columns and then its rows with it: the step's slanted
// collision and the step model that predicts it share this one arithmetic, so that the
// prediction meets exactly the paths the step meets.
inline bool ClipToSlab(double p, double d, double low, double high, double& t0, double& t1)
{
    if (d == 0.0)
        return p >= low && p <= high;
    double enter = (low - p) / d;
    double leave = (high - p) / d;
    if (d < 0.0)
        std::swap(enter, leave);
    t0 = std::max(t0, enter);
    t1 = std::min(t1, leave);
    return t0 <= t1;
}
