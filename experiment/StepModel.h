#pragma once

#include "SweepPlan.h"

namespace experiment {

// The step's own expectations of a crossing that starts on a freshly settled field
// (docs/theory.md, section 4): the number of distinct drop places the body meets, counted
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
// times the chance that a place holds a drop. With wind it is Predict's stepModel. Without
// wind no sweep runs it; it stays for the collision slantedCollisionAlways asks for, which
// docs/theory.md compares with the vertical sweep and the tests check the step against.
// It leaves out the merges of wind: where the rounding of the drifted x puts two drops of
// a row into one cell, the step keeps one and the model still counts both places. At
// amount 5 that is far below the noise; at amounts of 10 and more it shows, and at amount
// 40 with 3 m/s winds the step's means lie 0.3 to 0.7 % below this count (docs/theory.md,
// section 2).
double SlantedStepModelHits(const PointSettings& point, int stepMs = 20);

} // namespace experiment
