#include "bodies/ShadowArea.h"

#include "bodies/BodyPose.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace bodies {
namespace {

constexpr double kCell = 0.001; // m

Body3D OnePart(PartShape shape)
{
    Body3D body;
    BodyPart part;
    part.name = "only";
    part.shape = shape;
    body.parts.push_back(part);
    return body;
}

struct ShadowCase {
    const char* name;
    PartShape shape;
    Vec3 direction;
    double closedForm; // m^2, by hand
};

void PrintTo(const ShadowCase& c, std::ostream* out)
{
    *out << c.name;
}

class PartShadow : public ::testing::TestWithParam<ShadowCase> {};

TEST_P(PartShadow, TheRasterAndTheExactShadowAgreeWithTheClosedForm)
{
    const ShadowCase& c = GetParam();
    EXPECT_NEAR(ExactShadow(c.shape, c.direction), c.closedForm, 1e-12);
    const Body3D body = OnePart(c.shape);
    const Shadow shadow = ShadowAt(body, PoseAt(body, 0.0), c.direction, kCell);
    EXPECT_NEAR(shadow.total, c.closedForm, 2e-3 * c.closedForm);
    EXPECT_DOUBLE_EQ(shadow.byPart[0], shadow.total);
}

const double kPi = std::numbers::pi;
// The default box body, 0.25 deep, 0.43 across, 1.70 high, standing on the ground.
const BoxPart kBox{{0.0, 0.0, 0.85}, {{0.25, 0.0, 0.0}, {0.0, 0.43, 0.0}, {0.0, 0.0, 1.7}}};
const CapsulePart kLimb{{{0.0, 0.0, 0.4}, {0.0, 0.0, 0.85}}, 0.06};

INSTANTIATE_TEST_SUITE_P(
    Cases, PartShadow,
    ::testing::Values(
        ShadowCase{"sphere", SpherePart{{0.0, 0.0, 1.6}, 0.11}, {-1.4, 0.3, -5.0}, kPi * 0.11 * 0.11},
        ShadowCase{"box_along_the_walk", kBox, {-1.0, 0.0, 0.0}, 1.7 * 0.43},
        ShadowCase{"box_from_above", kBox, {0.0, 0.0, -1.0}, 0.25 * 0.43},
        // Walking at 1.5 m/s into rain falling at 5 m/s, with 1 m/s of cross wind: the
        // three faces' areas times the direction's share across each.
        ShadowCase{"box_across_the_rain", kBox, {-1.5, 1.0, -5.0},
                   (1.7 * 0.43 * 1.5 + 0.25 * 0.43 * 5.0 + 1.7 * 0.25 * 1.0) / std::sqrt(1.5 * 1.5 + 1.0 + 25.0)},
        ShadowCase{"capsule_end_on", kLimb, {0.0, 0.0, -1.0}, kPi * 0.06 * 0.06},
        ShadowCase{"capsule_side_on", kLimb, {-1.0, 0.0, 0.0}, kPi * 0.06 * 0.06 + 2.0 * 0.06 * 0.45},
        ShadowCase{"capsule_at_30_degrees", kLimb, {-0.5, 0.0, -std::sqrt(3.0) / 2.0},
                   kPi * 0.06 * 0.06 + 2.0 * 0.06 * 0.45 * 0.5}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST(Shadow, APartBehindAnotherIsNotCountedTwice)
{
    // Two balls of 0.1 m, one 0.5 m behind the other along the rain, and then side by side.
    Body3D body = OnePart(SpherePart{{0.0, 0.0, 1.0}, 0.1});
    BodyPart second = body.parts[0];
    second.name = "behind";
    second.shape = SpherePart{{-0.5, 0.0, 1.0}, 0.1};
    body.parts.push_back(second);
    const double disc = kPi * 0.01;
    const Shadow inLine = ShadowAt(body, PoseAt(body, 0.0), Vec3{-1.0, 0.0, 0.0}, kCell);
    EXPECT_NEAR(inLine.total, disc, 2e-3 * disc);
    EXPECT_NEAR(inLine.byPart[0], disc, 2e-3 * disc); // the front one meets the rain
    EXPECT_EQ(inLine.byPart[1], 0.0);
    const Shadow across = ShadowAt(body, PoseAt(body, 0.0), Vec3{0.0, 1.0, 0.0}, kCell);
    EXPECT_NEAR(across.total, 2.0 * disc, 4e-3 * disc);
}

TEST(Shadow, RainStopsAtTheGround)
{
    // A ball half sunk: rain from straight above sees its whole disc (its top half is
    // above the ground); rain along the ground sees half of it.
    const Body3D body = OnePart(SpherePart{{0.0, 0.0, 0.0}, 0.1});
    const double disc = kPi * 0.01;
    EXPECT_NEAR(ShadowAt(body, PoseAt(body, 0.0), Vec3{0.0, 0.0, -1.0}, kCell).total, disc, 2e-3 * disc);
    EXPECT_NEAR(ShadowAt(body, PoseAt(body, 0.0), Vec3{-1.0, 0.0, -1e-9}, kCell).total, disc / 2.0, 4e-3 * disc);
}

} // namespace
} // namespace bodies
