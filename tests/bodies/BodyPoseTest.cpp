#include "bodies/BodyPose.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace bodies {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// A torso leaning 10 degrees forward about its hip point (0, 0, 0.9), and an arm hung
// from its shoulder (0, 0.2, 1.4), 0.4 m long, swinging 30 degrees on the first harmonic
// and 6 degrees on the second, a quarter cycle later. Both axes are +y, so a positive
// angle turns +z towards +x: the lean tips the torso forward, the arm's positive swing
// takes the hand back.
Body3D Chain()
{
    Body3D body;
    body.strideM = 1.4;
    BodyPart torso;
    torso.name = "torso";
    torso.shape = BoxPart{{0.0, 0.0, 1.2}, {{0.25, 0.0, 0.0}, {0.0, 0.4, 0.0}, {0.0, 0.0, 0.6}}};
    torso.joint = Joint{{0.0, 0.0, 0.9}, {0.0, 1.0, 0.0}, 10.0, {}, {}};
    BodyPart arm;
    arm.name = "arm_l";
    arm.parent = 0;
    arm.shape = CapsulePart{{{0.0, 0.2, 1.4}, {0.0, 0.2, 1.0}}, 0.04};
    arm.joint = Joint{{0.0, 0.2, 1.4}, {0.0, 1.0, 0.0}, 0.0, {30.0, 6.0}, {0.0, 90.0}};
    body.parts = {torso, arm};
    return body;
}

// Turns (x, z) about (px, pz) by `degrees` the way a +y axis does.
Vec3 TurnAboutY(Vec3 p, double px, double pz, double degrees)
{
    const double c = std::cos(degrees * kDeg);
    const double s = std::sin(degrees * kDeg);
    const double x = p.x - px;
    const double z = p.z - pz;
    return {px + c * x + s * z, p.y, pz - s * x + c * z};
}

struct ChainCase {
    const char* name;
    double phase;
    double armDeg; // the arm's own angle at that phase, worked by hand
};

void PrintTo(const ChainCase& c, std::ostream* out)
{
    *out << c.name;
}

class ChainPlacement : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ChainPlacement, TheHandIsTurnedByItsOwnJointAndThenByTheLean)
{
    const ChainCase& c = GetParam();
    const Body3D body = Chain();
    EXPECT_NEAR(body.parts[1].joint->AngleDegAt(c.phase), c.armDeg, 1e-12);
    const std::vector<Placement> pose = PoseAt(body, c.phase);
    const Vec3 hand{0.0, 0.2, 1.0};
    const Vec3 expected = TurnAboutY(TurnAboutY(hand, 0.0, 1.4, c.armDeg), 0.0, 0.9, 10.0);
    const Vec3 placed = pose[1].Apply(hand);
    EXPECT_NEAR(placed.x, expected.x, 1e-12);
    EXPECT_NEAR(placed.y, expected.y, 1e-12);
    EXPECT_NEAR(placed.z, expected.z, 1e-12);
    // The shoulder moves with the torso only.
    const Vec3 shoulder = pose[1].Apply(Vec3{0.0, 0.2, 1.4});
    const Vec3 leaned = TurnAboutY(Vec3{0.0, 0.2, 1.4}, 0.0, 0.9, 10.0);
    EXPECT_NEAR(shoulder.x, leaned.x, 1e-12);
    EXPECT_NEAR(shoulder.z, leaned.z, 1e-12);
}

// sin(2 pi tau) and sin(4 pi tau + 90 deg) = cos(4 pi tau), by hand.
INSTANTIATE_TEST_SUITE_P(Phases, ChainPlacement,
                         ::testing::Values(ChainCase{"start", 0.0, 6.0}, ChainCase{"quarter", 0.25, 30.0 - 6.0},
                                           ChainCase{"half", 0.5, 6.0}, ChainCase{"three_quarters", 0.75, -36.0},
                                           ChainCase{"eighth", 0.125, 30.0 * std::numbers::sqrt2 / 2.0}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST(ChainPlacement, TheLeanTipsTheTorsosTopForward)
{
    // The torso's top centre (0, 0, 1.5), 0.6 m above the hip point, at 10 degrees.
    const std::vector<Placement> pose = PoseAt(Chain(), 0.0);
    const Vec3 top = pose[0].Apply(Vec3{0.0, 0.0, 1.5});
    EXPECT_NEAR(top.x, 0.6 * std::sin(10.0 * kDeg), 1e-12);
    EXPECT_NEAR(top.z, 0.9 + 0.6 * std::cos(10.0 * kDeg), 1e-12);
}

TEST(StridePhase, IsTheShareOfTheStrideWalked)
{
    EXPECT_DOUBLE_EQ(StridePhase(0.35, 1.4), 0.25);
    EXPECT_NEAR(StridePhase(3.15, 1.4), 0.25, 1e-12);
    EXPECT_DOUBLE_EQ(StridePhase(0.0, 1.4), 0.0);
}

TEST(StrideBounds, HoldTheHandAtEveryPhase)
{
    const Body3D body = Chain();
    const Bounds3 bounds = StrideBounds(body, 64, 0.0);
    for (int k = 0; k < 97; ++k) {
        const Vec3 hand = PoseAt(body, k / 97.0)[1].Apply(Vec3{0.0, 0.2, 1.0});
        EXPECT_LE(hand.x, bounds.high.x + 0.01);
        EXPECT_GE(hand.x, bounds.low.x - 0.01);
    }
    // The hand reaches furthest forward at phase 0.75 (-36 degrees, one of the samples):
    // there it, with the capsule's radius, is the front of the whole stride.
    const Vec3 forward = TurnAboutY(TurnAboutY(Vec3{0.0, 0.2, 1.0}, 0.0, 1.4, -36.0), 0.0, 0.9, 10.0);
    EXPECT_NEAR(bounds.high.x, forward.x + 0.04, 1e-12);
}

} // namespace
} // namespace bodies
