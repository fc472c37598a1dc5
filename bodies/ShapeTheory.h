#pragma once

#include "BodyOutline.h"

#include <optional>
#include <vector>

namespace experiment {

// The continuous count in water for a body of any shape, with or without an umbrella
// (the derivation is in docs/theory.md, "Bodies as shapes"). In the body's frame one size
// class's drops move with (s - v, -u): v the walk's speed, s the wind along it, u the fall
// speed. They travel along straight lines, each with as many drops per second as any
// other, and the drops of a line stop at the first thing they meet, so the water a body
// takes per second is
//     (water in the air) x b x u x (the width, along the level, of the lines that meet it),
// b the body's breadth across the walk. For a convex shape that equals (water in the air)
// x b x |relative velocity| x (the shape's width across the relative rain).

// A flat canopy of half-width `radius` at `height` above the ground, centred over the
// body's bounds, as broad across the walk as the body, carried with it.
struct Umbrella {
    double radius = 0.0; // m
    double height = 0.0; // m
};

// The slope of one size class's paths in the body's frame: metres along the walk, towards
// the back, for every metre fallen; tan(phi) with phi the angle of the relative rain from
// the vertical, positive when it comes from ahead.
inline double RainSlope(double speed, double wind, double fallSpeed)
{
    return (speed - wind) / fallSpeed;
}

// The width along the level, m, of the rain lines of `slope` that meet the outline and do
// not meet the umbrella first: the union of the pieces' spans less the canopy's.
double WetWidth(const BodyOutline& body, double slope, const Umbrella* umbrella = nullptr);
// The same for the canopy alone: its full width, 2 r, whatever the slope.
double CanopyWidth(const Umbrella& umbrella);

// One size class as the theory needs it.
struct FallingWater {
    double waterInAir = 0.0; // m^3 of water per m^3 of air
    double fallSpeed = 0.0;  // m/s
};

struct ShapeWalk {
    double speed = 1.5;      // m/s
    double wind = 0.0;       // m/s along the walk, positive the way the body walks
    double crossWind = 0.0;  // m/s across it
    double distance = 100.0; // m
    double breadth = 0.43;   // m, across the walk
};

// Water over a walk, mL. The side is what a cross wind drives onto the side face, water
// in the air x the side view's area x |c| x T, the same with or without an umbrella (the
// canopy is taken to shade nothing from the side).
struct ShapeWater {
    double body = 0.0;     // side view, every class
    double side = 0.0;     // computed
    double umbrella = 0.0; // caught by the canopy
    double Total() const { return body + side; } // on the person
};

ShapeWater PredictShapeWater(const BodyOutline& body, const Umbrella* umbrella,
                             const std::vector<FallingWater>& rain, const ShapeWalk& walk);

// Closed forms, for the shapes that have them.

// The width across the relative rain, m, of a box of `height` and `depth` leaning
// forward by `lean` (radians) in rain whose angle from the vertical is `phi` (radians,
// atan of RainSlope): h |sin(lean - phi)| + w |cos(lean - phi)|.
double LeaningBoxCrossWidth(double height, double depth, double lean, double phi);
// The same for an ellipse of semi-axes a along the walk and c up:
// 2 sqrt(a^2 cos^2 phi + c^2 sin^2 phi).
double EllipseCrossWidth(double semiX, double semiY, double phi);
// The speed of least water for an ellipse in rain of one fall speed u under a wind s:
// s + a^2 u^2 / (c^2 s) for a tail wind (s > 0); none otherwise (the water falls with
// every speed).
std::optional<double> EllipseDriestSpeed(double semiX, double semiY, double fallSpeed, double wind);
// The fastest speed at which an umbrella keeps an upright box's front dry, m/s:
// s + u (r - w / 2) / H (for r >= w / 2).
double UmbrellaDrySpeed(const Umbrella& umbrella, double depth, double fallSpeed, double wind);
// The speeds at which an umbrella keeps an upright box dry, m/s: |v - s| <= u (r - w/2) / H,
// from s - u (r - w/2) / H (below it a tail wind faster than the walker reaches the back)
// to s + u (r - w/2) / H; empty (high < low) when the canopy is narrower than the box. The
// speeds below 0 are none a walker has.
Span UmbrellaDryBand(const Umbrella& umbrella, double depth, double fallSpeed, double wind);
// How much of an upright box's front (walking faster than the wind) or back (slower) the
// rain reaches under an umbrella, m up from the ground: H - u (r - w / 2) / |v - s|,
// clamped to [0, h].
double UmbrellaExposedHeight(const Umbrella& umbrella, double height, double depth, double speed, double wind,
                             double fallSpeed);

} // namespace experiment
