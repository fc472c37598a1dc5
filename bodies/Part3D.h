#pragma once

#include "bodies/Vec3.h"

#include <optional>
#include <variant>

namespace bodies {

// A box: its centre and its three full edge vectors (a parallelepiped when they are not
// at right angles), metres.
struct BoxPart {
    Vec3 centre;
    Vec3 edges[3];
};

// A capsule: every point within `radius` of the segment between its two ends.
struct CapsulePart {
    Vec3 ends[2];
    double radius = 0.0;
};

struct SpherePart {
    Vec3 centre;
    double radius = 0.0;
};

// A flat disc of no thickness: an umbrella's canopy. Not in body files.
struct DiscPart {
    Vec3 centre;
    Vec3 normal{0.0, 0.0, 1.0}; // a unit vector
    double radius = 0.0;
};

using PartShape = std::variant<BoxPart, CapsulePart, SpherePart, DiscPart>;

// An axis-aligned box around something, metres.
struct Bounds3 {
    Vec3 low;
    Vec3 high;
};

Bounds3 Join(const Bounds3& a, const Bounds3& b);

// Where the straight path from `from` by `move` first meets the solid (its surface
// included), as the share of the move from 0 to 1; 0 when it starts inside; nothing when
// it misses within the move. Each shape in its own frame, the one its sizes are given in.
std::optional<double> FirstHit(const PartShape& shape, Vec3 from, Vec3 move);

bool Contains(const PartShape& shape, Vec3 point);

// The outward unit normal at a point on the shape's surface (of the face it lies on, for
// a box; the disc's own normal, for a disc).
Vec3 SurfaceNormal(const PartShape& shape, Vec3 point);

// The axis-aligned bounds of the shape placed by `placement`.
Bounds3 PlacedBounds(const PartShape& shape, const Placement& placement);

// A point that moves with the part (the box's or sphere's centre, the capsule's midpoint)
// and the radius of a ball about it that holds the whole part: for quick rejection.
struct EnclosingBall {
    Vec3 centre;
    double radius = 0.0;
};
EnclosingBall EnclosingBallOf(const PartShape& shape);

} // namespace bodies
