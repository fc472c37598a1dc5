#pragma once

#include "DropSizeDistribution.h"
#include "WaterPoint.h"
#include "WaterTheory.h"
#include "bodies/Body3D.h"

namespace experiment {

// The continuous count for a body in 3-D: per size class, the water in the air x the
// rain's speed relative to the body x the body's shadow across that relative velocity
// (parts hiding one another, averaged over the stride) x the walk's time, summed over
// the classes. The limbs' own motion relative to the trunk is left out: what it adds is
// what the crossing measures beyond this. By part (the part the rain meets first) and by
// face (the way the surface it meets faces), the umbrella's on its own.
inline constexpr double kBodyTheoryCellM = 0.004; // the shadow's raster, m
inline constexpr int kBodyTheoryPhases = 16;      // stride phases averaged

BoxWater PredictBodyWater(const WaterPoint& point, const DropSizeDistribution& rain,
                          double cellM = kBodyTheoryCellM, int phases = kBodyTheoryPhases);

// The point's 3-D body with its umbrella, if it carries one, as a part of its own: a
// level disc of the umbrella's radius at its height, centred over the body's origin.
bodies::Body3D CarriedBody(const WaterPoint& point);

// The rain's velocity relative to the walker, m/s: (wind - speed, cross wind, -fall).
bodies::Vec3 RelativeRain(const WaterPoint& point, double fallSpeed);

} // namespace experiment
