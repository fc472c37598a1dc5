#include "support/CaseName.h"

#include "experiment/ConvexPiece.h"
#include "experiment/OutlineBody.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using experiment::ConvexPiece;
using experiment::OutlinePoint;

// A unit square [0, 1]^2 and the unit circle about (0, 0).
const ConvexPiece kSquare = experiment::ConvexPolygon{{{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}}};
const ConvexPiece kCircle = experiment::AxisEllipse{{0.0, 0.0}, 1.0, 1.0};

struct ContactCase : NamedCase {
    const ConvexPiece* piece = nullptr;
    OutlinePoint from;
    OutlinePoint move;
    bool meets = false;
    double t = 0.0;
    OutlinePoint normalDirection; // of unit length; zero when the path starts inside
};

class PieceContact : public ::testing::TestWithParam<ContactCase> {};

TEST_P(PieceContact, FirstTouchAndItsNormal)
{
    const ContactCase& c = GetParam();
    experiment::PieceContact contact;
    const bool meets = experiment::FirstContact(*c.piece, c.from, c.move, contact);
    ASSERT_EQ(meets, c.meets);
    if (!meets)
        return;
    EXPECT_NEAR(contact.t, c.t, 1e-12);
    const double length = std::hypot(contact.normal.x, contact.normal.y);
    if (c.normalDirection.x == 0.0 && c.normalDirection.y == 0.0) {
        EXPECT_EQ(length, 0.0);
        return;
    }
    EXPECT_NEAR(contact.normal.x / length, c.normalDirection.x, 1e-12);
    EXPECT_NEAR(contact.normal.y / length, c.normalDirection.y, 1e-12);
}

const double kHalf = std::sqrt(0.5);
const ContactCase kContacts[] = {
    {{"SquareFromTheFront"}, &kSquare, {3.0, 0.5}, {-4.0, 0.0}, true, 0.5, {1.0, 0.0}},
    {{"SquareFromAbove"}, &kSquare, {0.5, 2.0}, {0.0, -2.0}, true, 0.5, {0.0, 1.0}},
    {{"SquareThroughTheCorner"}, &kSquare, {2.0, 2.0}, {-2.0, -2.0}, true, 0.5, {1.0, 0.0}},
    {{"SquareStopsShort"}, &kSquare, {3.0, 0.5}, {-1.5, 0.0}, false, 0.0, {}},
    {{"SquarePassesBeside"}, &kSquare, {3.0, 1.5}, {-4.0, 0.0}, false, 0.0, {}},
    {{"SquareAlongItsTopEdge"}, &kSquare, {3.0, 1.0}, {-4.0, 0.0}, true, 0.5, {1.0, 0.0}},
    {{"SquareStartsInside"}, &kSquare, {0.5, 0.5}, {1.0, 0.0}, true, 0.0, {}},
    {{"CircleHeadOn"}, &kCircle, {3.0, 0.0}, {-4.0, 0.0}, true, 0.5, {1.0, 0.0}},
    {{"CircleSlanted"}, &kCircle, {2.0 * kHalf, 2.0 * kHalf}, {-2.0 * kHalf, -2.0 * kHalf}, true, 0.5, {kHalf, kHalf}},
    {{"CircleMissed"}, &kCircle, {3.0, 1.01}, {-6.0, 0.0}, false, 0.0, {}},
    {{"CircleMovingAway"}, &kCircle, {2.0, 0.0}, {1.0, 0.0}, false, 0.0, {}},
    {{"CircleStartsInside"}, &kCircle, {0.2, 0.1}, {5.0, 0.0}, true, 0.0, {}},
};
INSTANTIATE_TEST_SUITE_P(Table, PieceContact, ::testing::ValuesIn(kContacts), CaseName());

// The rain's span of x - k y: the square's corners, the circle's support.
TEST(ConvexPiece, RainSpanIsTheShadowOnTheGround)
{
    const experiment::Span square = experiment::RainSpan(kSquare, 0.5);
    EXPECT_DOUBLE_EQ(square.low, -0.5);
    EXPECT_DOUBLE_EQ(square.high, 1.0);
    const experiment::Span circle = experiment::RainSpan(kCircle, 1.0);
    EXPECT_DOUBLE_EQ(circle.high - circle.low, 2.0 * std::sqrt(2.0));
    EXPECT_DOUBLE_EQ(experiment::Area(kSquare), 1.0);
    EXPECT_TRUE(experiment::Contains(kSquare, {1.0, 1.0}));
    EXPECT_FALSE(experiment::Contains(kCircle, {0.8, 0.8}));
}

// A body's faces by the normal where a drop meets it; the canopy catches a drop first,
// and shelters the air beneath it from the rain it has caught.
TEST(ConvexPiece, OutlineBodyTellsFacesAndItsUmbrella)
{
    const experiment::OutlineBody body(experiment::BoxOutline(1.7, 0.25), 0.43, experiment::Umbrella{0.5, 2.0});
    const auto front = body.FirstContact({0.5, 1.0}, {-0.5, -0.1});
    ASSERT_TRUE(front);
    EXPECT_EQ(front->face, experiment::Face::Front);
    const auto top = body.FirstContact({0.2, 1.9}, {-0.1, -0.4});
    ASSERT_TRUE(top);
    EXPECT_EQ(top->face, experiment::Face::Top);
    const auto canopy = body.FirstContact({0.1, 2.1}, {0.0, -1.0});
    ASSERT_TRUE(canopy);
    EXPECT_EQ(canopy->face, experiment::Face::Umbrella);
    EXPECT_NEAR(canopy->t, 0.1, 1e-12);
    EXPECT_FALSE(body.FirstContact({2.0, 0.5}, {0.1, -0.1}));
    // The air just before the box's foot: its steep rain (a slope of 0.1) came through the
    // canopy (at x = 0.5 at its height, within -0.375 to 0.625), rain at 45 degrees did
    // not; above the canopy nothing is sheltered.
    EXPECT_TRUE(body.InShelter({0.3, 0.0}, {-0.1, -1.0}));
    EXPECT_FALSE(body.InShelter({0.3, 0.0}, {-1.0, -1.0}));
    EXPECT_FALSE(body.InShelter({0.3, 2.5}, {-0.1, -1.0}));
}

} // namespace
