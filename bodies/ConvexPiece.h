#pragma once

#include <variant>
#include <vector>

namespace experiment {

// A point of the side view of a walk, metres, in the body's frame: x along the walk (the
// body walks towards +x), y up from the ground.
struct OutlinePoint {
    double x = 0.0;
    double y = 0.0;
};

// A convex polygon, its corners counter-clockwise (so that the body lies to the left of
// every edge).
struct ConvexPolygon {
    std::vector<OutlinePoint> corners;
};

// An ellipse with its axes along x and y.
struct AxisEllipse {
    OutlinePoint centre;
    double semiX = 0.0; // m, half its extent along the walk
    double semiY = 0.0; // m, half its height
};

// One convex piece of a body's side view. Bodies are unions of such pieces, because a
// convex piece meets each straight rain path in one interval, and the rain that meets it
// is the rain through its shadow: both the theory and the crossing rest on that.
using ConvexPiece = std::variant<ConvexPolygon, AxisEllipse>;

// An interval of a line's label.
struct Span {
    double low = 0.0;
    double high = 0.0;
};

// Rain that moves `slope` metres along the walk for every metre it falls, in the body's
// frame, travels along lines on which x - slope * y stays the same. The labels of the
// lines that meet the piece (its shadow on the ground, measured along the walk).
Span RainSpan(const ConvexPiece& piece, double slope);

double Area(const ConvexPiece& piece);          // m^2
bool Contains(const ConvexPiece& piece, OutlinePoint point); // edges included
// The lowest and highest x and y of the piece.
struct Extent {
    double left = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    double top = 0.0;
};
Extent ExtentOf(const ConvexPiece& piece);

// Where the straight path from `from` by `move` (0 <= t <= 1) first touches the piece:
// its t and the outward normal there (not of unit length), if it touches. A path that
// starts inside touches at t = 0 with a zero normal.
struct PieceContact {
    double t = 0.0;
    OutlinePoint normal;
};
bool FirstContact(const ConvexPiece& piece, OutlinePoint from, OutlinePoint move, PieceContact& contact);

} // namespace experiment
