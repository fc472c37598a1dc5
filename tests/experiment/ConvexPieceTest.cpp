#include "support/CaseName.h"

#include "experiment/ConvexPiece.h"
#include "experiment/DropRandom.h"
#include "experiment/OutlineBody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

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

// The outline's own path test (its edges' times as fractions, no division but the last)
// against each piece's, with its divisions: on random paths through a person's outline
// the same pieces met, at the same t, through the same face.
TEST(ConvexPiece, OutlinePathTestIsEachPiecesFirstContact)
{
    const experiment::BodyOutline outline = experiment::FigureOutline(1.7, 0.25);
    const experiment::OutlineBody body(outline, 0.43);
    experiment::DropRandom random(3);
    int met = 0;
    for (int i = 0; i < 20000; ++i) {
        const experiment::SideVector from{-0.2 + 0.7 * random.Uniform(), 2.0 * random.Uniform()};
        const experiment::SideVector move{-1.0 + 2.0 * random.Uniform(), -2.0 * random.Uniform()};
        std::optional<experiment::PieceContact> first;
        for (const ConvexPiece& piece : outline.Pieces()) {
            experiment::PieceContact contact;
            if (experiment::FirstContact(piece, {from.x, from.y}, {move.x, move.y}, contact) &&
                (!first || contact.t < first->t))
                first = contact;
        }
        const std::optional<experiment::Contact> got = body.FirstContact(from, move);
        ASSERT_EQ(got.has_value(), first.has_value()) << i;
        if (!got)
            continue;
        ++met;
        EXPECT_NEAR(got->t, first->t, 1e-12) << i;
        const OutlinePoint n = first->normal;
        if (n.x == 0.0 && n.y == 0.0)
            continue; // inside from the start: told by the move, not a normal
        const experiment::Face face = n.y > std::abs(n.x) ? experiment::Face::Top
            : n.x > 0.0                                   ? experiment::Face::Front
                                                          : experiment::Face::Back;
        EXPECT_EQ(got->face, face) << i;
    }
    EXPECT_GT(met, 2000);
}

// Where on a level rain can cross that goes on to meet the body, for slopes in a range:
// no path from outside that stretch, at any slope in the range, meets the body, and paths
// from just inside each end at one of the range's ends do (it is the hull, not looser);
// the same for the lowest entry through the side the rain comes in by.
TEST(ConvexPiece, ReachAtLevelHoldsEveryPathThatMeetsTheBody)
{
    struct Case {
        experiment::BodyOutline outline;
        std::optional<experiment::Umbrella> umbrella;
        double lowSlope;
        double highSlope;
        bool sideLifted; // its lowest side entry above the ground (no foot at the side)
    };
    const Case cases[] = {
        {experiment::LeaningBoxOutline(1.7, 0.25, 15.0 * 3.141592653589793 / 180.0), std::nullopt, 0.16, 1.9, true},
        {experiment::LeaningBoxOutline(1.7, 0.25, -20.0 * 3.141592653589793 / 180.0), std::nullopt, -0.5, -0.05, true},
        {experiment::FigureOutline(1.7, 0.25), std::nullopt, 0.11, 6.4, false},
        {experiment::BoxOutline(1.7, 0.25), experiment::Umbrella{0.5, 2.0}, -0.3, 1.2, true},
    };
    experiment::DropRandom random(5);
    for (const Case& c : cases) {
        const experiment::OutlineBody body(c.outline, 0.43, c.umbrella);
        const double level = body.Bounds().top;
        const experiment::LevelStretch reach = body.ReachAtLevel(level, c.lowSlope, c.highSlope);
        ASSERT_LT(reach.from, reach.to);
        const auto meets = [&body, level](double x, double slope) {
            const double fall = level + 1.0; // m, into the ground
            return body.FirstContact({x, level}, {-slope * fall, -fall}).has_value();
        };
        for (int i = 0; i < 4000; ++i) {
            const double slope = c.lowSlope + (c.highSlope - c.lowSlope) * random.Uniform();
            const double beyond = 1e-9 + 2.0 * random.Uniform();
            EXPECT_FALSE(meets(reach.from - beyond, slope)) << slope << " " << beyond;
            EXPECT_FALSE(meets(reach.to + beyond, slope)) << slope << " " << beyond;
        }
        EXPECT_TRUE(meets(reach.from + 1e-3, c.lowSlope) || meets(reach.from + 1e-3, c.highSlope));
        EXPECT_TRUE(meets(reach.to - 1e-3, c.lowSlope) || meets(reach.to - 1e-3, c.highSlope));
        // Through the upwind side (the bounds' front for rain from ahead, their back for
        // rain from behind), below the lowest entry no path of a slope up to the steepest
        // meets the body, and the steepest just above it does.
        const double steepest = std::max(std::abs(c.lowSlope), std::abs(c.highSlope));
        const double side = c.highSlope > 0.0 ? body.Bounds().front : body.Bounds().back;
        const double towards = c.highSlope > 0.0 ? -1.0 : 1.0; // along the walk, per m fallen
        const double lowest = body.LowestSideEntry(side, steepest);
        EXPECT_EQ(lowest > 0.0, c.sideLifted) << lowest;
        const auto meetsFromSide = [&body, side, towards](double y, double slope) {
            const double fall = y + 1.0;
            return body.FirstContact({side, y}, {towards * slope * fall, -fall}).has_value();
        };
        for (int i = 0; i < 4000; ++i)
            EXPECT_FALSE(meetsFromSide(lowest * random.Uniform() - 1e-9, steepest * random.Uniform()));
        EXPECT_TRUE(meetsFromSide(lowest + 1e-3, steepest));
    }
}

} // namespace
