#include "support/CaseName.h"

#include "experiment/BoxBody.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace experiment;

struct PathCase {
    const char* name;
    friend void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }
    SideVector from;
    SideVector move;
    bool meets;
    double t;  // where it first touches, when it does
    Face face;
};

// The box of the default size: x from 0 (back) to 0.25 (front), y from 0 to 1.7. Paths
// relative to the walking body: rain comes towards -x when the walker is faster than the
// wind, towards +x (onto the back) when a tail wind is faster.
const PathCase kPaths[] = {
    {"IntoTheFront", {0.45, 1.0}, {-0.4, -0.1}, true, 0.5, Face::Front},
    {"OntoTheTop", {0.1, 1.9}, {-0.05, -0.4}, true, 0.5, Face::Top},
    {"OntoTheBack", {-0.2, 0.8}, {0.4, -0.2}, true, 0.5, Face::Back},
    {"StraightDownOntoTheTop", {0.2, 1.8}, {0.0, -0.2}, true, 0.5, Face::Top},
    {"EndingOnTheFront", {0.35, 0.5}, {-0.1, -0.1}, true, 1.0, Face::Front},
    {"FallingPastTheFront", {0.3, 1.0}, {-0.04, -0.5}, false, 0.0, Face::Top},
    {"IntoTheGroundBeforeTheFront", {0.5, 0.05}, {-0.2, -0.1}, false, 0.0, Face::Top},
    {"StoppingShortOfTheTop", {0.1, 1.9}, {0.0, -0.1}, false, 0.0, Face::Top},
    {"PassingBehind", {-0.1, 1.0}, {-0.3, -0.2}, false, 0.0, Face::Top},
};

class BoxPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(BoxPath, FirstContactIsWhereAndThroughWhichFaceThePathEnters)
{
    const PathCase& c = GetParam();
    const BoxBody box(BoxSize{});
    const std::optional<Contact> contact = box.FirstContact(c.from, c.move);
    ASSERT_EQ(contact.has_value(), c.meets);
    if (!contact)
        return;
    EXPECT_NEAR(contact->t, c.t, 1e-12);
    EXPECT_EQ(contact->face, c.face);
    // The point of contact lies on the box's edge.
    const SideVector at{c.from.x + contact->t * c.move.x, c.from.y + contact->t * c.move.y};
    EXPECT_TRUE(box.Contains(at));
}

INSTANTIATE_TEST_SUITE_P(BoxBody, BoxPath, ::testing::ValuesIn(kPaths), CaseName());

TEST(BoxBody, TheSideViewAndTheThirdDimension)
{
    const BoxBody box(BoxSize{1.8, 0.3, 0.5});
    EXPECT_EQ(box.Bounds().front, 0.3);
    EXPECT_EQ(box.Bounds().top, 1.8);
    EXPECT_EQ(box.Breadth(), 0.5);
    EXPECT_DOUBLE_EQ(box.SideArea(), 1.8 * 0.3);
    EXPECT_TRUE(box.Contains({0.3, 1.8}));
    EXPECT_FALSE(box.Contains({0.31, 1.0}));
    EXPECT_FALSE(box.Contains({0.1, -0.01}));
}

} // namespace
