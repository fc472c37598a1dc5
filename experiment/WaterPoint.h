#pragma once

#include "bodies/BodyOutline.h"
#include "BoxBody.h"
#include "rain/DropSizeDistribution.h"
#include "Refusal.h"
#include "bodies/Body3D.h"
#include "experiment/WindLimits.h"

#include <memory>
#include <optional>
#include <string>

namespace experiment {

// The physical mode's bounds on a point beyond its speeds, each for a reason a user can
// check: the heaviest rain measured falls at a few hundred mm/h; a person is well under
// 10 m in any direction; a walk of 100 km is longer than anyone walks through one shower
// (the wind's limit is experiment/WindLimits.h's). The one home of these numbers: the
// check below and the sweep window's words both read them.
inline constexpr double kMostRainRate = 1000.0;   // mm/h, above 0
inline constexpr double kMostBodySide = 10.0;     // m, above 0
inline constexpr double kMostDistance = 100'000.0; // m, above 0

// One setting of the physical mode: real rain in mm/h with its drop sizes, a box body in
// metres, a walk of a distance at a speed, and the wind.
struct WaterPoint {
    double personSpeed = 1.5;  // m/s
    double rainRate = 10.0;    // mm/h
    double dropDiameter = 0.0; // mm; 0: the Marshall-Palmer spectrum
    BoxSize body;
    double distance = 100.0; // m, walked at personSpeed through rain that falls all along it
    // m/s along the walk: positive blows the way the person walks (a tail wind).
    double windSpeed = 0.0;
    double crossWind = 0.0; // m/s across the walk; either way wets one side face
    // The body's shape in the side view, of the box's height and depth (its breadth
    // across): the upright box unless told otherwise.
    BodyShapeKind shape = BodyShapeKind::Box;
    double lean = 0.0;           // degrees forward, the box only
    double umbrellaRadius = 0.0; // m, half the canopy's width; 0: no umbrella
    double umbrellaHeight = 0.0; // m, the canopy above the ground
    // A body in 3-D (parts on swinging joints) in place of the shape and the box's sizes;
    // none: the side-view body above. Shared, as every point of a sweep has the same one.
    std::shared_ptr<const bodies::Body3D> body3d;
};

// The rain of a point: one size, or Marshall-Palmer.
DropSizeDistribution RainOf(const WaterPoint& point);

// T = distance / speed, s.
inline double WalkSeconds(const WaterPoint& point)
{
    return point.distance / point.personSpeed;
}

// Whether two points lie on one curve of water against speed: all but the speed alike.
bool SameWaterCurve(const WaterPoint& a, const WaterPoint& b);

// Why a point cannot be run (the setting, and one line for a user), or nothing.
std::optional<Refusal> CheckWaterPoint(const WaterPoint& point);

} // namespace experiment
