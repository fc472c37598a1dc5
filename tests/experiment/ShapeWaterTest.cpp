#include "support/CaseName.h"

#include "experiment/BestSpeed.h"
#include "experiment/BoxBody.h"
#include "experiment/PointBody.h"
#include "bodies/ShapeTheory.h"
#include "experiment/WaterCrossing.h"
#include "experiment/WaterSummary.h"
#include "experiment/SpeedAnswers.h"
#include "experiment/WaterSweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using namespace experiment;

WaterSummary RunPoint(const WaterPoint& point, int repeats, double dropsPerM2, std::uint64_t seed = 1)
{
    WaterPlan plan;
    plan.points = {point};
    plan.repeats = repeats;
    plan.dropsPerM2 = dropsPerM2;
    plan.baseSeed = seed;
    WaterSummaryBuilder summary(plan);
    WaterRunOptions options;
    options.jobs = 4;
    options.onCrossing = [&summary](const WaterCrossingResult& result) { summary.Add(result); };
    RunWaterSweep(plan, options);
    return summary.Summaries().at(0);
}

struct ShapeCase : NamedCase {
    BodyShapeKind shape = BodyShapeKind::Box;
    double lean = 0.0;
    double speed = 1.5;
    double wind = 0.0;
    double crossWind = 0.0;
    double dropMm = 0.0; // 0: Marshall-Palmer
    double umbrellaRadius = 0.0;
    double umbrellaHeight = 0.0;
};

WaterPoint PointOf(const ShapeCase& c)
{
    WaterPoint point;
    point.shape = c.shape;
    point.lean = c.lean;
    point.personSpeed = c.speed;
    point.windSpeed = c.wind;
    point.crossWind = c.crossWind;
    point.dropDiameter = c.dropMm;
    point.umbrellaRadius = c.umbrellaRadius;
    point.umbrellaHeight = c.umbrellaHeight;
    point.distance = 20.0;
    return point;
}

class ShapeCrossing : public ::testing::TestWithParam<ShapeCase> {};

// The crossings' mean water against the shape's theory: inside the mean's 95 % interval
// and within 1 %; the face the theory gives the most water to is the crossings' too.
TEST_P(ShapeCrossing, SimulatedWaterMatchesTheShapesFormula)
{
    const WaterPoint point = PointOf(GetParam());
    const WaterSummary summary = RunPoint(point, 10, 2000.0);
    const double predicted = summary.predicted.predicted;
    EXPECT_GE(predicted, summary.low95);
    EXPECT_LE(predicted, summary.high95);
    EXPECT_NEAR(summary.predicted.ratio, 1.0, 0.01);
    EXPECT_NEAR(summary.faces.front, summary.predictedFaces.front, 0.02 * predicted + 0.01);
    EXPECT_NEAR(summary.faces.top, summary.predictedFaces.top, 0.02 * predicted + 0.01);
    EXPECT_NEAR(summary.faces.back, summary.predictedFaces.back, 0.02 * predicted + 0.01);
    if (point.umbrellaRadius > 0.0) {
        EXPECT_NEAR(summary.faces.umbrella / summary.predictedFaces.umbrella, 1.0, 0.01);
    }
}

// Leaning with the rain and past it, backwards into a tail wind; the ellipse and the
// person's outline in still air, a head wind and a tail wind faster than the walker; one
// drop size and the spectrum; a cross wind; umbrellas above their dry speed.
const ShapeCase kShapeCases[] = {
    {{"LeanTenWalking"}, BodyShapeKind::Box, 10.0, 1.5, 0.0, 0.0, 0.0},
    {{"LeanTwentyFiveRunningSpectrum"}, BodyShapeKind::Box, 25.0, 4.0, 0.0, 0.0, 0.0},
    {{"LeanFifteenHeadWind"}, BodyShapeKind::Box, 15.0, 2.0, -2.0, 0.0, 1.5},
    {{"LeanBackTailWind"}, BodyShapeKind::Box, -10.0, 1.0, 3.0, 0.0, 2.0},
    {{"EllipseWalking"}, BodyShapeKind::Ellipse, 0.0, 1.5, 0.0, 0.0, 2.0},
    {{"EllipseTailWindSpectrum"}, BodyShapeKind::Ellipse, 0.0, 2.5, 2.0, 0.0, 0.0},
    {{"EllipseCrossWind"}, BodyShapeKind::Ellipse, 0.0, 3.0, -1.0, 2.0, 1.0},
    {{"FigureWalking"}, BodyShapeKind::Figure, 0.0, 1.5, 0.0, 0.0, 0.0},
    {{"FigureRunningHeadWind"}, BodyShapeKind::Figure, 0.0, 5.0, -2.0, 0.0, 2.0},
    {{"FigureTailWindFaster"}, BodyShapeKind::Figure, 0.0, 1.0, 4.0, 0.0, 1.0},
    {{"BoxUmbrellaRunning"}, BodyShapeKind::Box, 0.0, 4.0, 0.0, 0.0, 2.0, 0.5, 2.0},
    {{"BoxUmbrellaSpectrum"}, BodyShapeKind::Box, 0.0, 3.0, 0.0, 0.0, 0.0, 0.45, 1.9},
    {{"EllipseUmbrellaHeadWind"}, BodyShapeKind::Ellipse, 0.0, 2.0, -2.0, 0.0, 2.0, 0.5, 2.1},
    {{"FigureUmbrella"}, BodyShapeKind::Figure, 0.0, 3.5, 0.0, 0.0, 1.0, 0.55, 2.0},
    {{"LeanUmbrella"}, BodyShapeKind::Box, 20.0, 3.0, 0.0, 0.0, 2.0, 0.6, 2.0},
};
INSTANTIATE_TEST_SUITE_P(Table, ShapeCrossing, ::testing::ValuesIn(kShapeCases), CaseName());

// The plain box is the box it always was: the same body, the same drops, the same water
// to the last bit, whether the point names its shape or not.
TEST(ShapeCrossing, DefaultBoxIsTheBoxBitForBit)
{
    WaterPoint point;
    point.distance = 15.0;
    point.windSpeed = 1.0;
    ASSERT_TRUE(IsPlainBox(point));
    const DropSizeDistribution rain = RainOf(point);
    const BoxBody box(point.body);
    WaterCrossing direct(box, rain, point, 1000.0, CrossingSeed(1, 0));
    const WaterTaken expected = direct.Cross(0.02);
    WaterPlan plan;
    plan.points = {point};
    plan.repeats = 1;
    const WaterCrossingResult result = RunWaterCrossing(plan, 0);
    EXPECT_EQ(result.taken.front, expected.front);
    EXPECT_EQ(result.taken.top, expected.top);
    EXPECT_EQ(result.taken.back, expected.back);
    EXPECT_EQ(result.taken.drops, expected.drops);
    const BoxWater formula = PredictBoxWater(point, rain);
    EXPECT_EQ(result.predicted.Total(), formula.Total());
    EXPECT_EQ(result.predicted.umbrella, 0.0);
    // And the box as an outline is the same box: its theory is the box formula.
    point.lean = 1e-12;
    EXPECT_NEAR(PredictPointWater(point, rain).Total(), formula.Total(), 1e-9 * formula.Total());
}

// s + a^2 u^2 / (c^2 s) for 2 mm drops (u = 6.55 m/s) under a 2 m/s tail wind: 2.46 m/s.
// The theory's curve has its least there, and crossings at nine speeds around it on
// common seeds find theirs there too.
TEST(ShapeCrossing, EllipsesDriestSpeedIsFoundByCrossings)
{
    WaterPlan like;
    like.points.resize(1);
    WaterPoint& point = like.points.front();
    point.shape = BodyShapeKind::Ellipse;
    point.dropDiameter = 2.0;
    point.windSpeed = 2.0;
    point.distance = 20.0;
    like.dropsPerM2 = 2000.0;
    const double fall = FallSpeedOfDrop(2.0);
    const std::optional<double> expected =
        EllipseDriestSpeed(point.body.depth / 2, point.body.height / 2, fall, point.windSpeed);
    ASSERT_TRUE(expected.has_value());
    WaterRunOptions options;
    options.jobs = 4;
    const BestSpeed best = FindBestSpeed<WaterMode>(like, 1.0, 6.0, options);
    EXPECT_EQ(best.theory.place, MinimumPlace::Inside);
    EXPECT_NEAR(best.theory.speed, *expected, 1e-4);
    EXPECT_NEAR(best.speed, *expected, 0.1);
    EXPECT_LE(best.low95, *expected);
    EXPECT_GE(best.high95, *expected);
    EXPECT_LT(best.high95 - best.low95, 0.5);
    EXPECT_TRUE(best.Confirmed());
}

// Walking against running in still air: running is drier beyond doubt. Two speeds a
// hair either side of the ellipse's best are not told apart.
TEST(ShapeCrossing, ComparisonOnCommonSeedsTellsOnlyRealDifferences)
{
    WaterPlan like;
    like.points.resize(1);
    like.points.front().distance = 20.0;
    like.points.front().dropDiameter = 2.0;
    WaterRunOptions options;
    options.jobs = 4;
    const SpeedDifference run = CompareSpeeds<WaterMode>(like, 1.5, 5.0, options);
    EXPECT_TRUE(run.FasterDrier());
    EXPECT_EQ(run.pairs, 10u);
    const double formula = WaterMode::TheoryCurve(like.points.front())(5.0) - WaterMode::TheoryCurve(like.points.front())(1.5);
    EXPECT_GE(formula, run.low95);
    EXPECT_LE(formula, run.high95);
    like.points.front().shape = BodyShapeKind::Ellipse;
    like.points.front().windSpeed = 2.0;
    const SpeedDifference close = CompareSpeeds<WaterMode>(like, 2.44, 2.48, options);
    EXPECT_FALSE(close.FasterDrier());
    EXPECT_FALSE(close.SlowerDrier());
}

// An umbrella of r = 0.5 m at H = 2 m over the 0.25 m deep box keeps it dry up to
// s + u (r - w / 2) / H: the body takes under 2 % of the bare body's water below it (none
// at all: the rain starts as steady rain, none of it under the canopy where the canopy
// has caught it), and within 5 % of its formula above it, the canopy taking q 2 r b T.
TEST(ShapeCrossing, UmbrellaKeepsTheBodyDryBelowItsSpeedAndFollowsItsFormulaAbove)
{
    for (const double wind : {0.0, 1.0}) {
        WaterPoint point;
        point.dropDiameter = 2.0;
        point.distance = 20.0;
        point.windSpeed = wind;
        point.umbrellaRadius = 0.5;
        point.umbrellaHeight = 2.0;
        const Umbrella umbrella{0.5, 2.0};
        const double dry = UmbrellaDrySpeed(umbrella, point.body.depth, FallSpeedOfDrop(2.0), wind);
        for (const double share : {0.5, 0.9, 1.3, 2.0, 3.0}) {
            point.personSpeed = dry * share;
            WaterPoint bare = point;
            bare.umbrellaRadius = 0.0;
            bare.umbrellaHeight = 0.0;
            const WaterSummary covered = RunPoint(point, 6, 2000.0);
            const WaterSummary open = RunPoint(bare, 6, 2000.0);
            if (share < 1.0) {
                EXPECT_LT(covered.mean, 0.02 * open.mean) << "s " << wind << ", v " << point.personSpeed;
                EXPECT_EQ(covered.predicted.predicted, 0.0);
            } else {
                EXPECT_NEAR(covered.mean / covered.predicted.predicted, 1.0, 0.05)
                    << "s " << wind << ", v " << point.personSpeed;
            }
            EXPECT_NEAR(covered.faces.umbrella / covered.predictedFaces.umbrella, 1.0, 0.02);
        }
    }
}

std::string ReasonOf(const WaterPoint& point)
{
    const std::optional<Refusal> refusal = CheckWaterPoint(point);
    return refusal ? refusal->reason : std::string();
}

TEST(ShapeCrossing, ShapesThatCannotBeAreRefusedInOneLine)
{
    WaterPoint point;
    point.shape = BodyShapeKind::Ellipse;
    point.lean = 10.0;
    EXPECT_EQ(ReasonOf(point), "a lean is for the box only, not the ellipse");
    point.shape = BodyShapeKind::Box;
    point.lean = 75.0;
    EXPECT_EQ(ReasonOf(point), "lean must be at most 60 degrees either way, not 75");
    point.lean = 0.0;
    point.umbrellaRadius = 0.5;
    point.umbrellaHeight = 1.5;
    EXPECT_EQ(ReasonOf(point),
              "the umbrella at 1.5 m must be above the body's top (1.7 m) and at most 20 m");
    point.umbrellaHeight = 2.0;
    EXPECT_FALSE(CheckWaterPoint(point).has_value());
    point.umbrellaRadius = 0.0;
    EXPECT_EQ(ReasonOf(point), "an umbrella needs a radius above 0 m");
    // Leaning a little raises the box's top corner (1.7 cos 5 + 0.25 sin 5 = 1.715 m): an
    // umbrella just above 1.7 m is not above it.
    point.lean = 5.0;
    point.umbrellaRadius = 0.5;
    point.umbrellaHeight = 1.71;
    EXPECT_TRUE(CheckWaterPoint(point).has_value());
}

} // namespace

namespace {

// Each shape's crossings against the theory integrated over the continuous spectrum, in
// Marshall-Palmer rain, to 0.1 %, with enough simulated drops that 0.1 % is four
// standard errors of the mean: leaning forward and back, the ellipse, the person's
// outline, the umbrella in still air, in a tail wind and in a tail and cross wind.
struct SpectrumCase : NamedCase {
    BodyShapeKind shape = BodyShapeKind::Box;
    double lean = 0.0;
    double speed = 1.5;
    double wind = 0.0;
    double crossWind = 0.0;
    double rainRate = 10.0;
    double umbrellaRadius = 0.0;
    double umbrellaHeight = 0.0;
};

const SpectrumCase kSpectrumCases[] = {
    {{"LeanForwardLightRain"}, BodyShapeKind::Box, 15.0, 0.7, 0.0, 0.0, 2.0},
    {{"LeanBackTailWind"}, BodyShapeKind::Box, -20.0, 1.5, 3.0, 0.0, 10.0},
    {{"Ellipse"}, BodyShapeKind::Ellipse, 0.0, 1.5, 0.0, 0.0, 10.0},
    {{"FigureHeadWind"}, BodyShapeKind::Figure, 0.0, 3.0, -2.0, 0.0, 10.0},
    {{"UmbrellaStillAir"}, BodyShapeKind::Box, 0.0, 1.0, 0.0, 0.0, 10.0, 0.5, 2.0},
    {{"UmbrellaTailWind"}, BodyShapeKind::Box, 0.0, 1.0, 2.5, 0.0, 10.0, 0.5, 2.0},
    {{"UmbrellaTailAndCrossWind"}, BodyShapeKind::Box, 0.0, 2.5, 1.0, 1.0, 10.0, 0.5, 2.0},
};

class SpectrumCrossing : public ::testing::TestWithParam<SpectrumCase> {};

TEST_P(SpectrumCrossing, MeanWaterIsTheContinuousSpectrumsTheoryToAThousandth)
{
    const SpectrumCase& c = GetParam();
    WaterPoint point;
    point.shape = c.shape;
    point.lean = c.lean;
    point.personSpeed = c.speed;
    point.windSpeed = c.wind;
    point.crossWind = c.crossWind;
    point.rainRate = c.rainRate;
    point.umbrellaRadius = c.umbrellaRadius;
    point.umbrellaHeight = c.umbrellaHeight;
    point.distance = 10.0;
    const DropSizeDistribution rain = RainOf(point);
    const double theory = PredictPointTotal(point, rain);
    // A probe at 1000 drops per m^2 tells how many drops the body meets; then enough
    // density that 16 crossings meet 1.6e7 on the body, a standard error of 0.025 %.
    const std::unique_ptr<BodyShape> body = BodyOf(point);
    WaterCrossing probe(*body, rain, point, 1000.0, 99);
    const WaterTaken probed = probe.Cross(0.02);
    const double bodyDrops = (probed.front + probed.top + probed.back) / probe.MillilitresPerDrop();
    ASSERT_GT(bodyDrops, 1000.0);
    const double density = std::min(1000.0 * 1.6e7 / 16.0 / bodyDrops, 200000.0);
    const WaterSummary summary = RunPoint(point, 16, density, 3);
    EXPECT_NEAR(summary.mean / theory, 1.0, 1e-3) << "z " << (summary.mean - theory) / summary.standardError;
    EXPECT_LT(summary.standardError / theory, 3e-4);
}

INSTANTIATE_TEST_SUITE_P(Table, SpectrumCrossing, ::testing::ValuesIn(kSpectrumCases), CaseName());

// The theory's quadrature is fine enough: against eight times as many panels no case
// moves by 0.01 %, not even the umbrella at 0.3 m/s, at the edge of its dry band, where
// the classes of 0.25 mm, each at one fall speed, give 0.05 mL for 0.164.
TEST(SpectrumTheory, QuadratureOverTheDiametersHasConverged)
{
    std::vector<SpectrumCase> cases(std::begin(kSpectrumCases), std::end(kSpectrumCases));
    cases.push_back({{"UmbrellaAtTheDryEdge"}, BodyShapeKind::Box, 0.0, 0.3, 0.0, 0.0, 10.0, 0.5, 2.0});
    for (const SpectrumCase& c : cases) {
        WaterPoint point;
        point.shape = c.shape;
        point.lean = c.lean;
        point.personSpeed = c.speed;
        point.windSpeed = c.wind;
        point.crossWind = c.crossWind;
        point.rainRate = c.rainRate;
        point.umbrellaRadius = c.umbrellaRadius;
        point.umbrellaHeight = c.umbrellaHeight;
        const DropSizeDistribution rain = RainOf(point);
        std::vector<FallingWater> fine;
        for (const RainNode& node : TheoryNodes(rain, 8 * kTheoryPanelsPerClass))
            fine.push_back(FallingWater{node.waterInAir, node.fallSpeed});
        const std::optional<Umbrella> umbrella = UmbrellaOf(point);
        ShapeWalk walk;
        walk.speed = point.personSpeed;
        walk.wind = point.windSpeed;
        walk.crossWind = point.crossWind;
        walk.distance = point.distance;
        walk.breadth = point.body.breadth;
        const double reference =
            PredictShapeWater(OutlineOf(point), umbrella ? &*umbrella : nullptr, fine, walk).Total();
        EXPECT_NEAR(PredictPointTotal(point, rain) / reference, 1.0, 1e-4) << c.name;
    }
    WaterPoint edge;
    edge.personSpeed = 0.3;
    edge.umbrellaRadius = 0.5;
    edge.umbrellaHeight = 2.0;
    EXPECT_NEAR(PredictPointTotal(edge, RainOf(edge)), 0.164, 0.001);
}

} // namespace
