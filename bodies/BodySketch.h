#pragma once

#include "bodies/Body3D.h"

#include <string>
#include <vector>

namespace bodies {

// A posed body drawn flat, as a window or a document shows it: from the side (x along the
// walk to the right, z up) or from the front (y across, seen from ahead, z up). Each part
// is one exact shape of its view: a sphere's disc, a capsule's stadium (a segment drawn
// with round ends as wide as the capsule), a box's outline (the convex hull of its eight
// corners). Metres; the painter keeps the order (parts further from the viewer first).
enum class SketchView { Side, Front };

struct SketchPoint {
    double x = 0.0; // m, to the right
    double y = 0.0; // m, up
};

struct SketchShape {
    enum class Kind { Disc, Stadium, Polygon } kind = Kind::Disc;
    std::vector<SketchPoint> points; // the disc's centre; the stadium's two ends; the polygon
    double radius = 0.0;             // the disc's and the stadium's, m
    PartGroup group = PartGroup::Torso;
    double depth = 0.0; // towards the viewer, m: larger is nearer
};

std::vector<SketchShape> Sketch(const Body3D& body, double phase, SketchView view);

// The sketches of `phases` phases side by side, the side views above the front views, as
// an SVG picture `widthPx` wide, each group in a colour of its own.
std::string SketchSvg(const Body3D& body, const std::vector<double>& phases, int widthPx);

} // namespace bodies
