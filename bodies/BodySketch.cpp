#include "bodies/BodySketch.h"

#include "bodies/BodyPose.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace bodies {

namespace {

// The view's right, up and towards-the-viewer coordinates of a point.
SketchPoint Flat(Vec3 p, SketchView view)
{
    return view == SketchView::Side ? SketchPoint{p.x, p.z} : SketchPoint{-p.y, p.z};
}

double Towards(Vec3 p, SketchView view)
{
    // The side view looks from the walker's right (-y), the front from ahead (+x).
    return view == SketchView::Side ? -p.y : p.x;
}

double Turn(SketchPoint o, SketchPoint a, SketchPoint b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain: the hull counter-clockwise, without repeated points.
std::vector<SketchPoint> Hull(std::vector<SketchPoint> points)
{
    std::sort(points.begin(), points.end(),
              [](SketchPoint a, SketchPoint b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<SketchPoint> hull(2 * points.size());
    std::size_t k = 0;
    for (const SketchPoint p : points) {
        while (k >= 2 && Turn(hull[k - 2], hull[k - 1], p) <= 0.0)
            --k;
        hull[k++] = p;
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Turn(hull[k - 2], hull[k - 1], points[i]) <= 0.0)
            --k;
        hull[k++] = points[i];
    }
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

SketchShape ShapeOf(const PartShape& shape, const Placement& place, SketchView view)
{
    SketchShape sketch;
    if (const auto* box = std::get_if<BoxPart>(&shape)) {
        sketch.kind = SketchShape::Kind::Polygon;
        std::vector<SketchPoint> corners;
        for (int c = 0; c < 8; ++c) {
            const Vec3 corner = box->centre + (c & 1 ? 0.5 : -0.5) * box->edges[0] +
                (c & 2 ? 0.5 : -0.5) * box->edges[1] + (c & 4 ? 0.5 : -0.5) * box->edges[2];
            corners.push_back(Flat(place.Apply(corner), view));
        }
        sketch.points = Hull(corners);
        sketch.depth = Towards(place.Apply(box->centre), view);
    } else if (const auto* capsule = std::get_if<CapsulePart>(&shape)) {
        sketch.kind = SketchShape::Kind::Stadium;
        const Vec3 a = place.Apply(capsule->ends[0]);
        const Vec3 b = place.Apply(capsule->ends[1]);
        sketch.points = {Flat(a, view), Flat(b, view)};
        sketch.radius = capsule->radius;
        sketch.depth = Towards(0.5 * (a + b), view);
    } else if (const auto* disc = std::get_if<DiscPart>(&shape)) {
        // A level canopy seen edge-on: its width, as a flat stadium.
        sketch.kind = SketchShape::Kind::Stadium;
        const Vec3 c = place.Apply(disc->centre);
        const Vec3 across = view == SketchView::Side ? Vec3{disc->radius, 0.0, 0.0} : Vec3{0.0, disc->radius, 0.0};
        sketch.points = {Flat(c - across, view), Flat(c + across, view)};
        sketch.radius = 0.01;
        sketch.depth = Towards(c, view);
    } else {
        const auto& sphere = std::get<SpherePart>(shape);
        const Vec3 c = place.Apply(sphere.centre);
        sketch.points = {Flat(c, view)};
        sketch.radius = sphere.radius;
        sketch.depth = Towards(c, view);
    }
    return sketch;
}

const char* ColourOf(PartGroup group)
{
    static constexpr std::array<const char*, kPartGroups + 1> kColours{"#d9a066", "#4f7cac", "#7fb069", "#c0504d",
                                                                       "#555555"};
    return kColours[static_cast<std::size_t>(group)];
}

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

} // namespace

std::vector<SketchShape> Sketch(const Body3D& body, double phase, SketchView view)
{
    const std::vector<Placement> pose = PoseAt(body, phase);
    std::vector<SketchShape> shapes;
    for (std::size_t i = 0; i < body.parts.size(); ++i) {
        SketchShape shape = ShapeOf(body.parts[i].shape, pose[i], view);
        shape.group = body.parts[i].group;
        shapes.push_back(std::move(shape));
    }
    std::stable_sort(shapes.begin(), shapes.end(),
                     [](const SketchShape& a, const SketchShape& b) { return a.depth < b.depth; });
    return shapes;
}

std::string SketchSvg(const Body3D& body, const std::vector<double>& phases, int widthPx)
{
    // Every panel as wide as the body's stride bounds allow, the ground at the bottom.
    const Bounds3 bounds = StrideBounds(body, 64, 0.05);
    const double sideWidth = bounds.high.x - bounds.low.x;
    const double frontWidth = bounds.high.y - bounds.low.y;
    const double panel = std::max(sideWidth, frontWidth);
    const double height = bounds.high.z + 0.05;
    const double count = static_cast<double>(std::max<std::size_t>(phases.size(), 1));
    const double scale = widthPx / (count * panel); // px per m
    const double rowPx = height * scale;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(widthPx) +
        "\" height=\"" + Number(2.0 * rowPx) + "\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    for (std::size_t k = 0; k < phases.size(); ++k) {
        for (const SketchView view : {SketchView::Side, SketchView::Front}) {
            const double left = (static_cast<double>(k) + 0.5) * panel * scale;
            const double centre = view == SketchView::Side ? 0.5 * (bounds.low.x + bounds.high.x)
                                                           : -0.5 * (bounds.low.y + bounds.high.y);
            const double ground = (view == SketchView::Side ? 1.0 : 2.0) * rowPx;
            const auto px = [&](SketchPoint p) {
                return Number(left + (p.x - centre) * scale) + "," + Number(ground - p.y * scale);
            };
            svg += "<line x1=\"" + Number(left - 0.5 * panel * scale) + "\" y1=\"" + Number(ground) + "\" x2=\"" +
                Number(left + 0.5 * panel * scale) + "\" y2=\"" + Number(ground) + "\" stroke=\"#999\"/>\n";
            for (const SketchShape& shape : Sketch(body, phases[k], view)) {
                const std::string colour = ColourOf(shape.group);
                if (shape.kind == SketchShape::Kind::Disc) {
                    const std::string at = px(shape.points[0]);
                    svg += "<circle cx=\"" + at.substr(0, at.find(',')) + "\" cy=\"" + at.substr(at.find(',') + 1) +
                        "\" r=\"" + Number(shape.radius * scale) + "\" fill=\"" + colour + "\" stroke=\"black\"/>\n";
                } else if (shape.kind == SketchShape::Kind::Stadium) {
                    svg += "<polyline points=\"" + px(shape.points[0]) + " " + px(shape.points[1]) +
                        "\" stroke=\"" + colour + "\" stroke-width=\"" + Number(2.0 * shape.radius * scale) +
                        "\" stroke-linecap=\"round\" fill=\"none\"/>\n";
                } else {
                    svg += "<polygon points=\"";
                    for (const SketchPoint p : shape.points)
                        svg += px(p) + " ";
                    svg += "\" fill=\"" + colour + "\" stroke=\"black\"/>\n";
                }
            }
        }
        svg += "<text x=\"" + Number((static_cast<double>(k) + 0.5) * panel * scale) + "\" y=\"14\" font-size=\"12\" "
               "text-anchor=\"middle\">phase " + Number(phases[k]) + "</text>\n";
    }
    svg += "</svg>\n";
    return svg;
}

} // namespace bodies
