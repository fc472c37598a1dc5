#pragma once

#include "rain/DropSizeDistribution.h"
#include "WaterPoint.h"
#include "PointBody.h"
#include "WaterTheory.h"
#include "bodies/Body3D.h"

#include <functional>
#include <vector>

namespace experiment {

// The continuous count for a body in 3-D: per size class, the water in the air x the
// rain's speed relative to the body x the body's shadow across that relative velocity
// (parts hiding one another, averaged over the stride) x the walk's time, summed over
// the classes. The limbs' own motion relative to the trunk is left out: what it adds is
// what the crossing measures beyond this. By part (the part the rain meets first) and by
// face (the way the surface it meets faces), the umbrella's on its own.
//
// The shadow is rasterised (bodies::ShadowAt) on cells of `cellM`, its grid moved by a
// different fraction of a cell at each of `phases` stride phases so that the cells'
// errors average out over the stride. A spectrum's classes differ only in their fall
// speed: the swept area |u| x shadow is found at `fallNodes` fall speeds evenly spread
// over the classes' and taken for each class by linear interpolation between them (a
// rain of no more classes than nodes, and a body under an umbrella, class by class).
inline constexpr double kBodyTheoryCellM = 0.006; // m
inline constexpr int kBodyTheoryPhases = 12;
inline constexpr int kBodyTheoryFallNodes = 6;

struct BodyTheoryGrid {
    double cellM = kBodyTheoryCellM;
    int phases = kBodyTheoryPhases;
    int fallNodes = kBodyTheoryFallNodes;
};

// `byClass`, if given, gets each size class's water on the body, mL.
BoxWater PredictBodyWater(const WaterPoint& point, const DropSizeDistribution& rain,
                          const BodyTheoryGrid& grid = {}, std::vector<double>* byClass = nullptr);

// What a person would see from walk to walk (PredictRealSpread): the real drops met and
// the sd of their water, each class's water taken as drops of its mass-weighted diameter.
RealSpread BodyRealSpread(const WaterPoint& point, const DropSizeDistribution& rain);

// The theory's total water against speed, all else as in `point`, for a search over
// speeds (hundreds of evaluations): the water x speed (the swept water per metre walked,
// smooth in the speed) found on a coarser grid at speeds kBodyCurveNodeSpacing apart,
// each once, when first needed, and taken between them by cubic (Catmull-Rom)
// interpolation. Safe to call from several threads.
inline constexpr double kBodyCurveNodeSpacing = 0.2; // m/s
inline constexpr BodyTheoryGrid kBodyCurveGrid{0.008, 8, 5};
std::function<double(double)> BodyWaterCurve(const WaterPoint& point);

// The point's 3-D body with its umbrella, if it carries one, as a part of its own: a
// level disc of the umbrella's radius at its height, centred over the body's origin.
bodies::Body3D CarriedBody(const WaterPoint& point);

// The rain's velocity relative to the walker, m/s: (wind - speed, cross wind, -fall).
bodies::Vec3 RelativeRain(const WaterPoint& point, double fallSpeed);

} // namespace experiment
