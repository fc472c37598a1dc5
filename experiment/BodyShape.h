#pragma once

#include <cmath>
#include <optional>

namespace experiment {

// A point or a move in the side view of a walk, metres, in the body's frame: x along
// the walk (the body walks towards +x), y up from the ground.
struct SideVector {
    double x = 0.0;
    double y = 0.0;
};

// Which face of a body a drop meets: front (it walks into the rain), top, or back (rain
// that a tail wind faster than the walker carries onto it); or the umbrella it carries.
enum class Face { Front, Top, Back, Umbrella };

struct Contact {
    double t = 0.0; // the share of the move, 0 to 1, at which the path first touches the body
    Face face = Face::Top;
};

// The side view's bounding rectangle: from `back` to `front` along the walk, from the
// ground up to `top`, metres.
struct SideBounds {
    double back = 0.0;
    double front = 0.0;
    double top = 0.0;
};

// A stretch of a level line, m along the walk.
struct LevelStretch {
    double from = 0.0;
    double to = 0.0;
};

// A body as the physical crossing sees it: a shape in the side view, standing on the
// ground, and how far it reaches across the walk. The crossing asks only these questions,
// so a leaning box, an ellipse, an outline or an umbrella is a new shape, not a new
// crossing.
class BodyShape {
public:
    virtual ~BodyShape() = default;

    virtual SideBounds Bounds() const = 0;
    // m across the walk: the side view's rain stands for a slab this wide.
    virtual double Breadth() const = 0;
    // m^2 of the face a cross wind meets (the side view's area of the body).
    virtual double SideArea() const = 0;
    // Whether the side view's point lies in the body (its edges included).
    virtual bool Contains(SideVector point) const = 0;
    // Where the straight path from `from` by `move` first touches the body, if it does.
    virtual std::optional<Contact> FirstContact(SideVector from, SideVector move) const = 0;
    // Whether steady rain moving along `direction` (any length) can be at `point` at all:
    // not where something of the body above it (an umbrella, an overhang of its own
    // outline) has caught it on the way. The crossing fills its window only outside the
    // body and outside this shelter.
    virtual bool InShelter(SideVector /*point*/, SideVector /*direction*/) const { return false; }
    // Whether every path that enters the bounds meets the body there, through the side
    // of the bounds it came in by (the top, or the side it comes from): true of a body
    // that fills its bounds.
    virtual bool MeetsEveryPathIntoItsBounds() const { return false; }
    // The face a path entering the bounds through their top at `x` meets right there,
    // if the body is there (a canopy that spans the bounds' top): such a drop needs no
    // path, nor even a size.
    virtual std::optional<Face> FaceAtTop(double /*x*/) const { return std::nullopt; }
    // Where on the level at height `level` rain can cross that goes on to meet the body,
    // whatever its paths' slope from `lowSlope` to `highSlope` (m towards the back per m
    // fallen, as RainSlope): the crossing places the drops entering its window's top only
    // there, since no other can meet the body. Everywhere, unless a shape knows better.
    virtual LevelStretch ReachAtLevel(double /*level*/, double /*lowSlope*/, double /*highSlope*/) const
    {
        return LevelStretch{-INFINITY, INFINITY};
    }
    // The lowest height, m, at which rain crossing the upright line at `side` (beside the
    // body, where the crossing's drops enter against the walk) goes on to meet the body,
    // whatever its paths' slope in size up to `steepest` (m along the walk per m fallen,
    // towards the body): the crossing places no drop through its upwind side below it.
    // The ground, unless a shape knows better.
    virtual double LowestSideEntry(double /*side*/, double /*steepest*/) const { return 0.0; }
};

} // namespace experiment
