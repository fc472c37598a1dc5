#include "bodies/Part3D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bodies {
namespace {

struct PathCase {
    const char* name;
    PartShape shape;
    Vec3 from;
    Vec3 move;
    double expected; // the share of the move where the path meets the part; < 0: a miss
};

void PrintTo(const PathCase& c, std::ostream* out)
{
    *out << c.name;
}

class PartPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(PartPath, MeetsThePartWhereTheGeometrySays)
{
    const PathCase& c = GetParam();
    const std::optional<double> t = FirstHit(c.shape, c.from, c.move);
    if (c.expected < 0.0) {
        EXPECT_FALSE(t.has_value()) << *t;
        return;
    }
    ASSERT_TRUE(t.has_value());
    EXPECT_NEAR(*t, c.expected, 1e-12);
}

const BoxPart kBox{{0.0, 0.0, 1.0}, {{0.2, 0.0, 0.0}, {0.0, 0.4, 0.0}, {0.0, 0.0, 2.0}}};
// The same box's cross-section turned 45 degrees about z: its faces at 0.1 m from the
// centre along (1, 1, 0) / sqrt 2.
const double kR = std::sqrt(0.5);
const BoxPart kTurned{{0.0, 0.0, 1.0}, {{0.2 * kR, 0.2 * kR, 0.0}, {-0.2 * kR, 0.2 * kR, 0.0}, {0.0, 0.0, 2.0}}};
// A parallelepiped: the upright edge leans, so the front face at height z is at
// x = 0.1 + 0.5 (z - 1).
const BoxPart kSheared{{0.0, 0.0, 1.0}, {{0.2, 0.0, 0.0}, {0.0, 0.4, 0.0}, {1.0, 0.0, 2.0}}};
const CapsulePart kCapsule{{{0.0, 0.0, 0.5}, {0.0, 0.0, 1.5}}, 0.1};
const SpherePart kSphere{{0.0, 0.0, 1.0}, 0.1};

INSTANTIATE_TEST_SUITE_P(
    Cases, PartPath,
    ::testing::Values(
        PathCase{"box_front_face", kBox, {1.0, 0.0, 1.0}, {-2.0, 0.0, 0.0}, 0.45},
        PathCase{"box_top_face", kBox, {0.0, 0.0, 3.0}, {0.0, 0.0, -2.0}, 0.5},
        PathCase{"box_slanted_through_the_top", kBox, {0.05, 0.0, 2.5}, {-0.1, 0.0, -1.0}, 0.5},
        PathCase{"box_passes_beside", kBox, {1.0, 0.25, 1.0}, {-2.0, 0.0, 0.0}, -1.0},
        PathCase{"box_stops_short", kBox, {1.0, 0.0, 1.0}, {-0.8, 0.0, 0.0}, -1.0},
        PathCase{"box_starts_inside", kBox, {0.0, 0.0, 1.0}, {1.0, 0.0, 0.0}, 0.0},
        PathCase{"turned_box_corner_on", kTurned, {1.0, 0.0, 1.0}, {-1.0, 0.0, 0.0}, 1.0 - 0.1 / kR},
        PathCase{"sheared_box_leaning_face", kSheared, {2.0, 0.0, 1.5}, {-2.0, 0.0, 0.0}, (2.0 - 0.35) / 2.0},
        PathCase{"capsule_side", kCapsule, {1.0, 0.0, 1.0}, {-1.0, 0.0, 0.0}, 0.9},
        PathCase{"capsule_end_cap", kCapsule, {0.0, 0.0, 2.0}, {0.0, 0.0, -1.0}, 0.4},
        PathCase{"capsule_cap_beside_the_axis", kCapsule, {0.06, 0.0, 2.0}, {0.0, 0.0, -1.0}, 0.5 - 0.08},
        PathCase{"capsule_misses_above", kCapsule, {1.0, 0.0, 1.61}, {-2.0, 0.0, 0.0}, -1.0},
        PathCase{"sphere_head_on", kSphere, {0.0, -1.0, 1.0}, {0.0, 2.0, 0.0}, 0.45},
        PathCase{"sphere_grazed_off_centre", kSphere, {1.0, 0.0, 1.06}, {-1.0, 0.0, 0.0}, 1.0 - 0.08},
        PathCase{"sphere_missed", kSphere, {1.0, 0.0, 1.11}, {-2.0, 0.0, 0.0}, -1.0}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST(PlacedBounds, FollowATurnedCapsule)
{
    Placement quarter;
    quarter.rotation = RotationAbout(Vec3{0.0, 1.0, 0.0}, std::acos(-1.0) / 2.0); // z -> x
    const Bounds3 b = PlacedBounds(kCapsule, quarter);
    EXPECT_NEAR(b.low.x, 0.4, 1e-12);
    EXPECT_NEAR(b.high.x, 1.6, 1e-12);
    EXPECT_NEAR(b.low.z, -0.1, 1e-12);
    EXPECT_NEAR(b.high.z, 0.1, 1e-12);
}

} // namespace
} // namespace bodies
