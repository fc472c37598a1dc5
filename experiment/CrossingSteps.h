#pragma once

#include "SweepPlan.h"

namespace experiment {

// How many steps a crossing field (CrossingField) runs: to settle a fresh field, to let a
// crossing's wake fall out and come back to the refill's phase, and to cross. The step
// models replay a crossing after the same settling, so that they meet the rows the engine
// meets.

// Steps after which the step's refill repeats itself exactly: 1 when fallPx >= 1, else
// m + 1, m the fewest steps with m * fallPx >= 1 (SteadyRowDensity, Theory.h). Crossings that start this many steps apart meet the same rows.
int RefillPeriodSteps(double fallPx);

// Steps from a freshly prepared field until the rain is steady: the first step fills
// every row, and its top row (at y = 0) has fallen out after ceil(height / fallPx) more;
// one more for rounding.
int FreshSettleSteps(const PointSettings& point, int stepMs);
// Steps after a crossing until its wake (the drops the body removed, at most from its top
// row, height - personHeight, down) has fallen out: ceil(personHeight / fallPx) plus one.
int WakeSettleSteps(const PointSettings& point, int stepMs);
// Steps of a crossing: the person's left edge goes from one body width (a shaped person's:
// its mask's) left of the field to the right edge at personSpeed.
long long WalkSteps(const PointSettings& point, int stepMs);

} // namespace experiment
