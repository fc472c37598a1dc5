#pragma once

#include "SweepPlan.h"

namespace experiment {

// What a sweep will cost before it runs, from the plan alone, as pixel-steps: the steps
// of every crossing (settling its field, then walking) times the pixels of its view,
// which is what a step's work grows with. A core does some 3 x 10^10 of them a second on
// the rows of the rain (measured: from 1.1 x 10^10 on fields of 120 pixels, where each
// step's fixed cost counts, to 4.7 x 10^10 walking slowly on the dialog's view).
double PlanPixelSteps(const SweepPlan& plan);

// Pixel-steps a core does in a second, for an estimate of a sweep's time.
inline constexpr double kPixelStepsPerCoreSecond = 3e10;
// The most pixel-steps one run may take: about a year of one core. Anything larger
// cannot finish where it is started; it is refused before it takes any memory or time,
// so that it can be cut into shards or made smaller.
inline constexpr double kMaxPixelSteps = kPixelStepsPerCoreSecond * 365.0 * 24 * 3600;

} // namespace experiment
