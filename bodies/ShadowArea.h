#pragma once

#include "bodies/Body3D.h"
#include "bodies/Facing.h"

#include <array>

#include <vector>

namespace bodies {

// The area a posed body shows to rain moving along `direction` (any length, pointing the
// way the rain goes, its z below 0): the body's shadow on a plane across the direction,
// m^2, each part's share being where it is the first thing the rain meets (so a part
// behind another is not counted twice). Rain stops at the ground: what lies below z = 0,
// or behind it, is not counted.
//
// Exact shadows of unions are polygons with arcs; this rasterises them instead, on square
// cells of `cellM` metres across the shadow plane, a ray along the direction through each
// cell's centre tested against the parts whose shadow's bounds hold it. The error is a
// fraction of the outline's length x the cell, and mostly cancels over the outline.
struct Shadow {
    double total = 0.0;          // m^2
    std::vector<double> byPart;  // m^2, as body.parts
    std::array<double, 4> byFacing{}; // m^2, by Facing: where the rain meets the surface
};

// `offset` moves the grid by that share of a cell (0 to 1) along both of its axes.
Shadow ShadowAt(const Body3D& body, const std::vector<Placement>& pose, Vec3 direction, double cellM,
                double offset = 0.5);

// The shadow averaged over a stride: `phases` evenly spaced stride phases, the grid moved
// by a different share of a cell at each (the golden ratio's steps), so that its errors
// along the outline do not add up phase after phase.
Shadow StrideShadow(const Body3D& body, Vec3 direction, double cellM, int phases);

// The exact shadow of one part alone (any placement does not change it but the
// direction's angle to it): a sphere pi r^2; a box |(a x b).d| + |(b x c).d| + |(c x a).d|
// over |d|; a capsule pi r^2 + 2 r L sin(angle). For tests and for bodies of one part.
double ExactShadow(const PartShape& shape, Vec3 direction);

} // namespace bodies
