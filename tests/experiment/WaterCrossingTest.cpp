#include "support/CaseName.h"

#include "experiment/BoxBody.h"
#include "experiment/WaterCrossing.h"
#include "experiment/WaterSummary.h"
#include "experiment/WaterSweep.h"
#include "experiment/WaterTheory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace experiment;

// A rain of one class with a fall speed of our choosing (the speeds of the pixel mode's
// artefacts are not those of any drop size): 1 g of water per m^3 of air.
DropSizeDistribution RainFallingAt(double fallSpeed)
{
    SizeClass size;
    size.fallSpeed = fallSpeed;
    size.waterInAir = 1e-6;
    size.flux = size.waterInAir * fallSpeed;
    DropSizeDistribution rain;
    rain.classes.push_back(size);
    return rain;
}

WaterPoint Walk(double speed, double wind, double distance = 20.0)
{
    WaterPoint point;
    point.personSpeed = speed;
    point.windSpeed = wind;
    point.distance = distance;
    return point;
}

struct DensityCase {
    const char* name;
    friend void PrintTo(const DensityCase& c, std::ostream* os) { *os << c.name; }
    double fallSpeed; // m/s
    double stepSeconds;
    double wind; // m/s
};

// 1.66 and 1.67 m/s at 20 ms steps are the falls per step whose whole-row refill keeps
// half and all of the rows in the pixel mode; then a fall of a small share of the window
// per step and one of many times the window's margin.
const DensityCase kDensityCases[] = {
    {"Fall166At20Ms", 1.66, 0.020, 0.0},
    {"Fall167At20Ms", 1.67, 0.020, 0.0},
    {"SlowFallTinySteps", 1.0, 0.001, -1.0},
    {"FastFallLongSteps", 9.0, 0.300, 2.0},
    {"TailGaleAt50Ms", 4.5, 0.050, 6.0},
};

class WaterDensity : public ::testing::TestWithParam<DensityCase> {};

// Above the body no drop has passed it, so the rain there is the rain as it falls: the
// drops found there after every step, on average, are the class's density x the band's
// area, whatever the fall per step.
TEST_P(WaterDensity, RefillKeepsTheDensityWhateverTheFallPerStep)
{
    const DensityCase& c = GetParam();
    const BoxBody body(BoxSize{});
    constexpr double kDensity = 20000.0; // per m^2
    WaterCrossing crossing(body, RainFallingAt(c.fallSpeed), Walk(1.5, c.wind), kDensity, 11);
    const WaterCrossing::Window window = crossing.Area();
    const double bodyTop = body.Bounds().top;
    const double band = (window.right - window.left) * (window.top - bodyTop);
    // Long enough for the band's rain to be renewed many times over: 3 s, or 60 steps.
    const int kSteps = std::max(60, static_cast<int>(3.0 / c.stepSeconds));
    double found = 0.0;
    for (int i = 0; i < kSteps; ++i) {
        crossing.Step(c.stepSeconds);
        for (const SideVector drop : crossing.Drops(0))
            found += drop.y > bodyTop ? 1.0 : 0.0;
    }
    EXPECT_NEAR(found / kSteps / (kDensity * band), 1.0, 0.02);
}

INSTANTIATE_TEST_SUITE_P(WaterCrossing, WaterDensity, ::testing::ValuesIn(kDensityCases), CaseName());

// The window is filled everywhere but inside the body, at the density: a first step too
// short for any drop to reach the body takes no water (rain placed inside the body, at
// this density, would give some 8000 drops at once).
TEST(WaterCrossing, NoRainStartsInsideTheBody)
{
    const BoxBody body(BoxSize{});
    constexpr double kDensity = 20000.0;
    WaterCrossing crossing(body, SingleSizeRain(10.0, 1.0), Walk(1.5, 1.0), kDensity, 3);
    const WaterCrossing::Window window = crossing.Area();
    double drops = 0.0;
    for (std::size_t c = 0; c < crossing.ClassCount(); ++c) {
        for (const SideVector drop : crossing.Drops(c))
            ASSERT_FALSE(body.Contains(drop)) << "class " << c << " at " << drop.x << ", " << drop.y;
        drops += static_cast<double>(crossing.Drops(c).size());
    }
    const double outside = (window.right - window.left) * window.top - body.SideArea();
    EXPECT_NEAR(drops / (kDensity * outside), 1.0, 0.02);
    crossing.Step(1e-9);
    EXPECT_EQ(crossing.Taken().drops, 0);
    EXPECT_EQ(crossing.Taken().Total(), 0.0);
}

// The spectrum's crossing keeps the contacts to come, each credited when its time comes:
// a first step too short to reach the body takes nothing, even with a margin of rain
// around it; over the walk every contact is credited, the same water whatever the steps.
TEST(WaterCrossing, SpectrumCreditsEachContactWhenItComes)
{
    const BoxBody body(BoxSize{});
    WaterCrossing crossing(body, MarshallPalmerRain(10.0), Walk(1.5, 1.0), 20000.0, 3, WaterCrossing::kDefaultMargin);
    EXPECT_GT(crossing.PendingContacts(), 1000u);
    crossing.Step(1e-9);
    EXPECT_EQ(crossing.Taken().drops, 0);
    EXPECT_EQ(crossing.Taken().Total(), 0.0);
    const WaterTaken taken = crossing.Cross(0.02);
    EXPECT_EQ(crossing.PendingContacts(), 0u);
    EXPECT_GT(taken.drops, 0);
}

WaterSummary RunPoint(const WaterPoint& point, int stepMs, int repeats, double dropsPerM2, std::uint64_t seed = 1)
{
    WaterPlan plan;
    plan.points = {point};
    plan.repeats = repeats;
    plan.stepMs = stepMs;
    plan.dropsPerM2 = dropsPerM2;
    plan.baseSeed = seed;
    WaterSummaryBuilder summary(plan);
    WaterRunOptions options;
    options.jobs = 2;
    options.onCrossing = [&summary](const WaterCrossingResult& result) { summary.Add(result); };
    RunWaterSweep(plan, options);
    return summary.Summaries().at(0);
}

// One collision for every wind: the path test. Between no wind and a thousandth of a
// metre per second either way the water changes by what the formula says (0.03 %), not
// by the 0.7 to 0.9 % of a switch from one collision rule to another.
TEST(WaterCrossing, NoJumpBetweenNoWindAndTheSlightestWind)
{
    const double winds[] = {-0.001, 0.0, 0.001};
    double means[3] = {};
    for (int i = 0; i < 3; ++i) {
        WaterPoint point = Walk(1.5, winds[i]);
        point.dropDiameter = 2.0;
        const WaterSummary summary = RunPoint(point, 20, 16, 4000.0, 5);
        means[i] = summary.mean;
        EXPECT_NEAR(summary.predicted.ratio, 1.0, 0.003) << "wind " << winds[i];
    }
    EXPECT_NEAR(means[0] / means[1], 1.0, 0.003);
    EXPECT_NEAR(means[2] / means[1], 1.0, 0.003);
}

// The discretisation in time leaves nothing: from 2 ms to a whole second a step, the
// mean water is the continuous count within 0.5 % and within three standard errors (four
// step lengths each held to its own 95 % interval would fail one run in five by chance;
// a bias of the step would show at every seed).
TEST(WaterCrossing, StepLengthLeavesTheContinuousCount)
{
    for (const int stepMs : {2, 20, 200, 1000}) {
        WaterPoint point = Walk(2.0, -1.0);
        point.dropDiameter = 1.5;
        point.rainRate = 25.0;
        const WaterSummary summary = RunPoint(point, stepMs, 12, 3000.0);
        EXPECT_NEAR(summary.predicted.ratio, 1.0, 0.005) << stepMs << " ms";
        EXPECT_LT(std::abs(summary.predicted.z), 3.0) << stepMs << " ms";
    }
}

// The faces a wind wets: a head wind the front alone, a tail wind faster than the walker
// the back alone; each face within 1 % of its own share of the box formula.
TEST(WaterCrossing, WaterGoesToTheFacesTheWindDrivesItOnto)
{
    const struct {
        double speed;
        double wind;
    } kWalks[] = {{1.5, -2.0}, {1.0, 3.0}};
    for (const auto& walk : kWalks) {
        WaterPoint point = Walk(walk.speed, walk.wind);
        point.dropDiameter = 3.0;
        const WaterSummary summary = RunPoint(point, 20, 8, 3000.0);
        const BoxWater& expected = summary.predictedFaces;
        const bool tail = walk.wind > walk.speed;
        EXPECT_EQ(tail ? summary.faces.front : summary.faces.back, 0.0) << walk.wind;
        EXPECT_NEAR((tail ? summary.faces.back : summary.faces.front) / (tail ? expected.back : expected.front), 1.0,
                    0.01)
            << walk.wind;
        EXPECT_NEAR(summary.faces.top / expected.top, 1.0, 0.01) << walk.wind;
    }
}

// The cross wind's side face is computed, water in the air x h w |c| T, and leaves what
// the side view simulates drop for drop as it was.
TEST(WaterCrossing, CrossWindWetsTheSideExactlyAndNothingElse)
{
    const BoxBody body(BoxSize{});
    const DropSizeDistribution rain = MarshallPalmerRain(10.0);
    WaterPoint still = Walk(2.0, -1.0, 10.0);
    WaterPoint windy = still;
    windy.crossWind = -3.0;
    WaterCrossing a(body, rain, still, 500.0, 9);
    WaterCrossing b(body, rain, windy, 500.0, 9);
    const WaterTaken calm = a.Cross(0.02);
    const WaterTaken blown = b.Cross(0.02);
    EXPECT_EQ(calm.side, 0.0);
    EXPECT_EQ(blown.front, calm.front);
    EXPECT_EQ(blown.top, calm.top);
    EXPECT_EQ(blown.back, calm.back);
    const BoxSize box;
    const double expected = LiquidWaterContent(rain) * box.height * box.depth * 3.0 * (10.0 / 2.0) * 1e6;
    EXPECT_NEAR(blown.side, expected, 1e-12 * expected);
    EXPECT_DOUBLE_EQ(blown.side, PredictBoxWater(windy, rain).side);
}

} // namespace
