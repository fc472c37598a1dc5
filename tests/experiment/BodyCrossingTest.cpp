#include "experiment/BodyCrossing.h"
#include "experiment/BodyTheory.h"
#include "experiment/WaterTheory.h"

#include "bodies/BodyFile.h"
#include "bodies/BuiltInBodies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace experiment {
namespace {

struct Spread {
    double mean = 0.0;
    double error = 0.0; // standard error of the mean
};

template <typename Take>
Spread Repeat(int repeats, Take take)
{
    double sum = 0.0;
    double squares = 0.0;
    for (int i = 0; i < repeats; ++i) {
        const double x = take(static_cast<std::uint64_t>(i + 1));
        sum += x;
        squares += x * x;
    }
    const double mean = sum / repeats;
    const double variance = (squares - repeats * mean * mean) / (repeats - 1);
    return Spread{mean, std::sqrt(std::max(variance, 0.0) / repeats)};
}

// The default box body as a body file of one part.
std::shared_ptr<const bodies::Body3D> BoxFile()
{
    const bodies::BodyFileResult read = bodies::ParseBodyFile(R"({ "stride_m": 1.4, "parts": [
        { "name": "torso", "box": { "centre": [0, 0, 0.85],
          "edges": [[0.25, 0, 0], [0, 0.43, 0], [0, 0, 1.7]] } } ] })");
    EXPECT_TRUE(read.body) << read.error;
    return std::make_shared<const bodies::Body3D>(*read.body);
}

WaterPoint Walk(double speed, double wind, double crossWind)
{
    WaterPoint point;
    point.personSpeed = speed;
    point.windSpeed = wind;
    point.crossWind = crossWind;
    point.rainRate = 10.0;
    point.distance = 40.0;
    return point;
}

WaterTaken CrossOnce(const WaterPoint& point, double dropsPerM3, std::uint64_t seed, double stepSeconds = 0.02)
{
    const bodies::Body3D body = CarriedBody(point);
    BodyCrossing crossing(body, RainOf(point), point, dropsPerM3, seed);
    return crossing.Cross(stepSeconds);
}

struct BoxCase {
    const char* name;
    double speed;
    double wind;
    double crossWind;
};

void PrintTo(const BoxCase& c, std::ostream* out)
{
    *out << c.name;
}

class BoxBodyFile : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxBodyFile, GivesTheBoxFormulaFaceByFace)
{
    const BoxCase& c = GetParam();
    WaterPoint point = Walk(c.speed, c.wind, c.crossWind);
    point.body3d = BoxFile();
    WaterPoint box = point;
    box.body3d.reset();
    const BoxWater formula = PredictBoxWater(box, RainOf(box));
    // The raster theory of the same box is the formula within its cells' error.
    const BoxWater theory = PredictBodyWater(point, RainOf(point));
    EXPECT_NEAR(theory.Total(), formula.Total(), 0.005 * formula.Total());
    EXPECT_NEAR(theory.byPart[1], theory.Total(), 1e-9);

    const auto face = [&](auto pick) {
        return Repeat(6, [&](std::uint64_t seed) { return pick(CrossOnce(point, 2000.0, seed)); });
    };
    const Spread total = face([](const WaterTaken& t) { return t.Total(); });
    EXPECT_NEAR(total.mean, formula.Total(), 4.0 * total.error + 0.003 * formula.Total());
    const Spread top = face([](const WaterTaken& t) { return t.top; });
    EXPECT_NEAR(top.mean, formula.top, 4.0 * top.error + 0.005 * formula.top);
    const Spread side = face([](const WaterTaken& t) { return t.side; });
    EXPECT_NEAR(side.mean, formula.side, 4.0 * side.error + 0.005 * formula.Total());
    const Spread ahead = face([](const WaterTaken& t) { return t.front + t.back; });
    EXPECT_NEAR(ahead.mean, formula.front + formula.back, 4.0 * ahead.error + 0.005 * formula.Total());
}

INSTANTIATE_TEST_SUITE_P(Cases, BoxBodyFile,
                         ::testing::Values(BoxCase{"still_air", 1.5, 0.0, 0.0},
                                           BoxCase{"cross_wind", 1.5, 0.0, 2.0},
                                           BoxCase{"tail_wind_faster", 1.0, 3.0, -1.0}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST(BodyCrossing, AnUmbrellaOverA3DBodyCatchesWhatItsShadowSays)
{
    // The box under a canopy of 0.3 m at 1.9 m: it shades the top, and more of it the
    // steeper a drop size falls; the theory's shadow says how much.
    WaterPoint point = Walk(1.5, 0.0, 0.0);
    point.body3d = BoxFile();
    point.umbrellaRadius = 0.3;
    point.umbrellaHeight = 1.9;
    const BoxWater theory = PredictBodyWater(point, RainOf(point));
    WaterPoint bare = point;
    bare.umbrellaRadius = bare.umbrellaHeight = 0.0;
    const BoxWater open = PredictBodyWater(bare, RainOf(bare));
    ASSERT_LT(theory.top, 0.5 * open.top); // the case shows the canopy
    std::vector<WaterTaken> crossings;
    const Spread body = Repeat(6, [&](std::uint64_t seed) {
        crossings.push_back(CrossOnce(point, 1000.0, seed));
        return crossings.back().Total();
    });
    EXPECT_NEAR(body.mean, theory.Total(), 4.0 * body.error + 0.005 * theory.Total());
    const Spread canopy = Repeat(6, [&](std::uint64_t seed) { return crossings[seed - 1].umbrella; });
    EXPECT_NEAR(canopy.mean, theory.umbrella, 4.0 * canopy.error + 0.005 * theory.umbrella);
}

TEST(BodyCrossing, AWalkerWithFrozenJointsGetsItsTheoryWithinItsInterval)
{
    // The walker's pose at phase 0.3 held all the way: every joint's angle fixed there.
    bodies::Body3D walker = bodies::BuiltIn(bodies::BuiltInBody::Walker, 1.70);
    for (bodies::BodyPart& part : walker.parts)
        if (part.joint) {
            part.joint->angleDeg = part.joint->AngleDegAt(0.3);
            part.joint->swingDeg.clear();
            part.joint->phaseDeg.clear();
        }
    WaterPoint point = Walk(1.4, 0.0, 1.0);
    point.body3d = std::make_shared<const bodies::Body3D>(walker);
    const BoxWater theory = PredictBodyWater(point, RainOf(point));
    const Spread total = Repeat(6, [&](std::uint64_t seed) { return CrossOnce(point, 1000.0, seed).Total(); });
    EXPECT_NEAR(total.mean, theory.Total(), 4.0 * total.error + 0.004 * theory.Total());
}

// A ball on a rod, swinging 60 degrees either way about a crosswise axis once a metre:
// the rain meets it at its own velocity relative to the rain, so the water is the water
// in the air x pi r^2 x the time integral of |rain - walker - ball|, larger than the
// theory that leaves the ball's own motion out.
TEST(BodyCrossing, ASwingingLimbMeetsTheRainAtItsOwnVelocity)
{
    constexpr double kArm = 0.5;
    constexpr double kRadius = 0.08;
    constexpr double kSwing = 60.0;
    bodies::Body3D body;
    body.strideM = 1.0;
    bodies::BodyPart ball;
    ball.name = "hand";
    ball.shape = bodies::SpherePart{{0.0, 0.0, 1.5 - kArm}, kRadius};
    ball.joint = bodies::Joint{{0.0, 0.0, 1.5}, {0.0, 1.0, 0.0}, 0.0, {kSwing}, {0.0}};
    body.parts.push_back(ball);
    WaterPoint point = Walk(1.0, 0.0, 0.0);
    point.dropDiameter = 2.0;
    point.distance = 20.0;
    point.body3d = std::make_shared<const bodies::Body3D>(body);
    const DropSizeDistribution rain = RainOf(point);
    const double fall = rain.classes[0].fallSpeed;

    // By hand: the ball hangs kArm below the pivot, turned by theta(t) = swing sin(2 pi t)
    // (the walk is 1 m/s over strides of 1 m); its velocity is kArm theta' (-cos, 0, sin).
    const int samples = 200000;
    const double seconds = point.distance / point.personSpeed;
    double integral = 0.0;
    for (int k = 0; k < samples; ++k) {
        const double t = (k + 0.5) * seconds / samples;
        const double theta = kSwing * std::numbers::pi / 180.0 * std::sin(2.0 * std::numbers::pi * t);
        const double rate = kSwing * std::numbers::pi / 180.0 * 2.0 * std::numbers::pi * std::cos(2.0 * std::numbers::pi * t);
        const double vx = -kArm * rate * std::cos(theta);
        const double vz = kArm * rate * std::sin(theta);
        integral += std::hypot(-point.personSpeed - vx, -fall - vz) * seconds / samples;
    }
    const double area = std::numbers::pi * kRadius * kRadius;
    const double moving = LiquidWaterContent(rain) * area * integral * 1e6;
    const double still = PredictBodyWater(point, rain, BodyTheoryGrid{0.001, 4, 0}).Total();
    ASSERT_GT(moving, 1.04 * still) << moving / still; // the case shows the motion (4.6 %)
    const Spread water = Repeat(6, [&](std::uint64_t seed) { return CrossOnce(point, 10000.0, seed).Total(); });
    EXPECT_NEAR(water.mean, moving, 4.0 * water.error + 0.005 * moving);
    EXPECT_GT(water.mean, 1.02 * still);
}

TEST(BodyTheory, FallSpeedNodesStandForEveryClass)
{
    // The runner in a tail wind and a cross wind: the classes' swept areas interpolated
    // between six fall speeds, against each class's own, on the same grid.
    WaterPoint point = Walk(4.0, 1.0, 1.5);
    point.body3d = std::make_shared<const bodies::Body3D>(bodies::BuiltIn(bodies::BuiltInBody::Runner, 1.70));
    const DropSizeDistribution rain = RainOf(point);
    const BoxWater nodes = PredictBodyWater(point, rain, BodyTheoryGrid{0.01, 4, 6});
    const BoxWater classes = PredictBodyWater(point, rain, BodyTheoryGrid{0.01, 4, 0});
    EXPECT_NEAR(nodes.Total(), classes.Total(), 0.002 * classes.Total());
    for (std::size_t g = 0; g < 4; ++g)
        EXPECT_NEAR(nodes.byPart[g], classes.byPart[g], 0.004 * classes.Total()) << g;
}

TEST(BodyTheory, TheCurveForTheBestSpeedFollowsTheTheoryBetweenItsNodes)
{
    // The runner in a tail wind, whose least water lies inside the range: the curve's
    // coarse nodes, interpolated, against the point's own theory at speeds between them.
    WaterPoint point = Walk(3.0, 2.0, 0.0);
    point.body3d = std::make_shared<const bodies::Body3D>(bodies::BuiltIn(bodies::BuiltInBody::Runner, 1.70));
    const std::function<double(double)> curve = BodyWaterCurve(point);
    for (const double speed : {1.33, 2.05, 2.9, 4.47}) {
        WaterPoint at = point;
        at.personSpeed = speed;
        const double theory = PredictBodyWater(at, RainOf(at)).Total();
        EXPECT_NEAR(curve(speed), theory, 0.005 * theory) << speed;
    }
}

TEST(BodyTheory, TheStrideAverageDoesNotDependOnTheStride)
{
    // The walker with its stride halved: the same poses, twice as often. Over a long walk
    // the crossing's water and the theory's do not change beyond the noise.
    WaterPoint point = Walk(1.4, 0.0, 0.0);
    point.distance = 60.0;
    bodies::Body3D walker = bodies::BuiltIn(bodies::BuiltInBody::Walker, 1.70);
    point.body3d = std::make_shared<const bodies::Body3D>(walker);
    const BoxWater theory = PredictBodyWater(point, RainOf(point));
    const Spread normal = Repeat(6, [&](std::uint64_t seed) { return CrossOnce(point, 800.0, seed).Total(); });
    walker.strideM /= 2.0;
    point.body3d = std::make_shared<const bodies::Body3D>(walker);
    EXPECT_DOUBLE_EQ(PredictBodyWater(point, RainOf(point)).Total(), theory.Total());
    const Spread halved = Repeat(6, [&](std::uint64_t seed) { return CrossOnce(point, 800.0, seed + 100).Total(); });
    EXPECT_NEAR(halved.mean, normal.mean, 4.0 * std::hypot(halved.error, normal.error));
}

} // namespace
} // namespace experiment
