#pragma once

#include "SweepPlan.h"

namespace experiment {

// The step's own expectations of a crossing that starts on a freshly settled field
// (docs/theory.md, section 3): the number of distinct drop places the body meets, counted
// in whole pixels and whole steps exactly as the step meets them, times the chance
// perRow / width that a place holds a drop. Predict gives the one the step uses at the
// point's wind.

// The vertical sweep, the step's collision without wind: the body's rectangle at its new
// place and the columns it left behind, each from the row the falling rain had reached
// when the left edge passed it.
double StepModelHits(const PointSettings& point, int stepMs = 20);

// The step model for the collision of slanted rain, which the step uses whenever there is
// wind (and without wind when RainParams::slantedCollisionAlways asks for it): the drop
// places whose paths over a step, taken relative to the moving body, touch its rectangle,
// each place followed through the rain's drift and its entering again upwind, counted once,
// times the chance that a place holds a drop. With wind it is Predict's stepModel; without
// wind no sweep runs it, and it stays for the collision RainParams::slantedCollisionAlways
// asks for, which docs/theory.md compares with the vertical sweep (the tests check the
// step against it there).
double SlantedStepModelHits(const PointSettings& point, int stepMs = 20);

} // namespace experiment
