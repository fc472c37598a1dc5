#include "bodies/BodySketch.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bodies {
namespace {

double Area(const std::vector<SketchPoint>& polygon)
{
    double twice = 0.0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const SketchPoint a = polygon[i];
        const SketchPoint b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - a.y * b.x;
    }
    return twice / 2.0;
}

// A box turned 30 degrees about the vertical, an arm hanging beside it swung forward by
// 90 degrees at phase 0.25, and a head behind the box as the front view sees it.
Body3D Figure()
{
    Body3D body;
    BodyPart box;
    box.name = "torso";
    const double c = std::cos(std::acos(-1.0) / 6.0);
    const double s = std::sin(std::acos(-1.0) / 6.0);
    box.shape = BoxPart{{0.0, 0.0, 1.2}, {{0.2 * c, 0.2 * s, 0.0}, {-0.4 * s, 0.4 * c, 0.0}, {0.0, 0.0, 0.6}}};
    BodyPart arm;
    arm.name = "arm_l";
    arm.shape = CapsulePart{{{0.0, 0.3, 1.5}, {0.0, 0.3, 1.0}}, 0.04};
    arm.joint = Joint{{0.0, 0.3, 1.5}, {0.0, -1.0, 0.0}, 0.0, {90.0}, {0.0}};
    BodyPart head;
    head.name = "head";
    head.shape = SpherePart{{-0.3, 0.0, 1.7}, 0.1};
    body.parts = {box, arm, head};
    return body;
}

TEST(BodySketch, EachPartIsItsExactOutlineInEachView)
{
    const Body3D body = Figure();
    for (const SketchView view : {SketchView::Side, SketchView::Front}) {
        const std::vector<SketchShape> shapes = Sketch(body, 0.25, view);
        ASSERT_EQ(shapes.size(), 3u);
        for (const SketchShape& shape : shapes) {
            if (shape.kind == SketchShape::Kind::Polygon) {
                // The turned box's width in the view, times its height.
                const double width = view == SketchView::Side ? 0.2 * std::cos(std::acos(-1.0) / 6.0) + 0.4 * 0.5
                                                              : 0.2 * 0.5 + 0.4 * std::cos(std::acos(-1.0) / 6.0);
                EXPECT_NEAR(Area(shape.points), width * 0.6, 1e-12);
            } else if (shape.kind == SketchShape::Kind::Stadium) {
                // Swung 90 degrees forward: the hand straight ahead of the shoulder.
                ASSERT_EQ(shape.points.size(), 2u);
                const SketchPoint hand = shape.points[1];
                EXPECT_NEAR(hand.y, 1.5, 1e-12);
                EXPECT_NEAR(hand.x, view == SketchView::Side ? 0.5 : -0.3, 1e-12);
                EXPECT_EQ(shape.radius, 0.04);
            } else {
                EXPECT_EQ(shape.radius, 0.1);
            }
        }
    }
    // Seen from ahead the head, behind the box, is drawn first; from the side (the walker's
    // right) the arm on the left is drawn first.
    EXPECT_EQ(Sketch(body, 0.25, SketchView::Front).front().kind, SketchShape::Kind::Disc);
    EXPECT_EQ(Sketch(body, 0.25, SketchView::Side).front().kind, SketchShape::Kind::Stadium);
}

TEST(BodySketch, ThePictureHoldsEveryPartOfEveryPhase)
{
    const std::string svg = SketchSvg(Figure(), {0.0, 0.5}, 400);
    std::size_t polygons = 0;
    for (std::size_t at = svg.find("<polygon"); at != std::string::npos; at = svg.find("<polygon", at + 1))
        ++polygons;
    EXPECT_EQ(polygons, 4u); // a box in two views at two phases
    EXPECT_NE(svg.find("width=\"400\""), std::string::npos);
}

} // namespace
} // namespace bodies
