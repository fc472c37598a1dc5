#include "SmallPoints.h"
#include "support/CaseName.h"

#include "experiment/CrossingSteps.h"
#include "experiment/StepModel.h"
#include "sim/Refill.h"
#include "experiment/CrossingField.h"
#include "sim/RowsSimulation.h"
#include "experiment/PointSummary.h"
#include "experiment/SweepRunner.h"
#include "experiment/Theory.h"
#include "sim/Showerwalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

using experiment::PointSettings;
using experiment::Predict;

struct StepModelCase : NamedCase {
    PointSettings point;
    int stepMs;
};

// Falls below a pixel per step, of a whole number of pixels (3.0 at 300 pixels, 5 m/s),
// and fractional; walks slower and faster than the rain; a field where the person is as
// tall as the view; odd step intervals.
const StepModelCase kStepModelCases[] = {
    {{"SlowRainSlowWalk"}, SmallPoint(0.5, 1.0, 100), 20},
    {{"SlowRainFastWalk"}, SmallPoint(10.0, 1.0, 100), 20},
    {{"DefaultRain"}, SmallPoint(1.1, 4.5, 100), 20},
    {{"HeavyRainRunning"}, SmallPoint(6.0, 10.0, 100), 20},
    {{"WholePixelFall"}, PointSettings{2.0, 5.0, 100, 300, 137}, 20},
    {{"PersonFillsTheHeight"}, PointSettings{1.5, 3.0, 100, 120, 20}, 20},
    {{"ThreeMsSteps"}, SmallPoint(3.0, 6.5, 100), 3},
    {{"LongSteps"}, SmallPoint(2.5, 2.0, 100), 90},
};

class StepModel : public ::testing::TestWithParam<StepModelCase> {};

// At amount 100 every row of drops is full, so nothing is left to chance: the crossing
// collects exactly the drop places the model counts. (Below 100 each place holds a drop
// with the chance perRow / width, and the expectation scales by it.)
TEST_P(StepModel, CountsExactlyTheDropsOfFullRows)
{
    const StepModelCase& c = GetParam();
    experiment::CrossingField field;
    field.Begin(c.point, 5, c.stepMs);
    const experiment::CrossingField::Crossing crossing = field.Cross();
    ASSERT_TRUE(crossing.finished);
    EXPECT_EQ(crossing.hits, Predict(c.point, c.stepMs).stepModel);
}

INSTANTIATE_TEST_SUITE_P(Theory, StepModel, ::testing::ValuesIn(kStepModelCases), CaseName());

// The same on random small fields, speeds, rains and intervals from a fixed seed.
TEST(Theory, StepModelCountsExactlyOnRandomFields)
{
    std::mt19937 random(2026);
    const auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    int checked = 0;
    while (checked < 25) {
        const int width = std::uniform_int_distribution<int>(24, 160)(random);
        const int personHeight = experiment::PersonSizeFor(width).heightPx;
        const int height = std::uniform_int_distribution<int>(personHeight, 3 * personHeight + 5)(random);
        const int stepMs = std::uniform_int_distribution<int>(5, 60)(random);
        const PointSettings point{uniform(0.3, 12.0), uniform(0.3, 12.0), 100, width, height};
        if (experiment::CheckPoint(point, stepMs))
            continue;
        experiment::CrossingField field;
        field.Begin(point, 1, stepMs);
        EXPECT_EQ(field.Cross().hits, Predict(point, stepMs).stepModel)
            << width << " x " << height << ", " << point.personSpeed << " m/s in " << point.rainSpeed << " m/s rain, "
            << stepMs << " ms";
        ++checked;
    }
}

struct MeanCase : NamedCase {
    PointSettings point;
};

class SimulatedMean : public ::testing::TestWithParam<MeanCase> {};

// At an ordinary amount the drops sit in random columns; the mean of many crossings
// agrees with the step's expectation within four standard errors (about 1.5 % here).
TEST_P(SimulatedMean, AgreesWithTheStepModel)
{
    experiment::SweepPlan plan;
    plan.points = {GetParam().point};
    plan.repeats = 250;
    plan.baseSeed = 2026;
    experiment::SummaryBuilder summary(plan);
    experiment::RunOptions options;
    options.onCrossing = [&](const experiment::CrossingResult& result) { summary.Add(result); };
    experiment::RunSweep(plan, options);

    const experiment::PointSummary s = summary.Summaries().at(0);
    EXPECT_LT(std::abs(s.stepModel.z), 4.0) << "mean " << s.mean << ", model " << s.stepModel.predicted;
    EXPECT_LT(s.standardError / s.mean, 0.004);
}

INSTANTIATE_TEST_SUITE_P(Theory, SimulatedMean,
                         ::testing::Values(MeanCase{{"SlowRain"}, SmallPoint(3.0, 1.0, 10)},
                                           MeanCase{{"DefaultRain"}, SmallPoint(1.1, 4.5, 10)},
                                           MeanCase{{"HeavyRain"}, SmallPoint(8.0, 10.0, 10)}),
                         CaseName());

struct DensityCase : NamedCase {
    double rainSpeed; // m/s, on a 600-pixel field at 20 ms steps
    double fallPx;    // pixels per step
    double density;   // share of rows that hold drops in the steady field
    int period;       // steps after which the refill repeats
};

// 0.06 pixels per millimetre: 1 m/s falls 1.2 pixels in 20 ms. Below one pixel a row is
// refilled every m + 1 steps, m the fewest steps to fall a pixel: 0.6 pixels take 2, and
// 0.1 pixels take 11, not 10, because ten additions of 0.1 in doubles stay just short
// of 1.
const DensityCase kDensityCases[] = {
    {{"HalfOfAPixel"}, 0.5, 0.6, 1.0 / (3 * 0.6), 3},
    {{"ATenthOfAPixel"}, 1.0 / 12, 0.1, 1.0 / (12 * 0.1), 12},
    {{"JustAboveAPixel"}, 1.0, 1.2, 1.0 / 1.2, 1},
    {{"DefaultRain"}, 4.5, 5.4, 5.0 / 5.4, 1},
    {{"WholePixels"}, 5.0, 6.0, 1.0, 1},
    {{"HeavyRain"}, 9.5, 11.4, 11.0 / 11.4, 1},
};

class SteadyDensity : public ::testing::TestWithParam<DensityCase> {};

// What the refill places per step in the steady field, over whole periods, is the share
// of rows that carry drops times the fall: the derivation against the field itself.
TEST_P(SteadyDensity, IsWhatTheRefillPlacesPerStepOverTheFall)
{
    const DensityCase& c = GetParam();
    PointSettings point{1.0, c.rainSpeed, 10, 600, 273};
    const double fall = experiment::FallPerStepPx(point, 20);
    EXPECT_NEAR(fall, c.fallPx, 1e-12);
    EXPECT_NEAR(experiment::SteadyRowDensity(fall, point.height), c.density, 1e-12);
    EXPECT_EQ(experiment::RefillPeriodSteps(fall), c.period);

    // A short field: only the refill's rhythm matters here, not the field's height.
    point.height = 110;
    experiment::CrossingField field;
    field.Begin(point, 3, 20);
    RowsSimulation& sim = field.Simulation();
    DropLedger ledger;
    sim.m_ledger = &ledger;
    const int steps = 60 * c.period;
    for (int i = 0; i < steps; ++i)
        sim.Step(20);
    const double rowsPerStep = static_cast<double>(ledger.placed) / DropsPerRow(10, 600) / steps;
    EXPECT_NEAR(rowsPerStep / fall, c.density, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Theory, SteadyDensity, ::testing::ValuesIn(kDensityCases), CaseName());

// The refill's pattern repeats after RefillPeriodSteps and not before: the rows that hold
// drops are the same `period` steps later, and differ one step later (below a pixel).
TEST(Theory, RefillRepeatsAfterItsPeriod)
{
    const PointSettings point = SmallPoint(1.0, 1.0, 100); // 0.24 pixels per step
    const int period = experiment::RefillPeriodSteps(experiment::FallPerStepPx(point, 20));
    ASSERT_EQ(period, 6);
    experiment::CrossingField field;
    field.Begin(point, 3, 20);
    RowsSimulation& sim = field.Simulation();
    const auto occupiedRows = [&] {
        std::vector<int> rows(static_cast<std::size_t>(sim.Height()));
        sim.Rain().ForEachDrop([&rows](int r, int c, double, double) {
            if (c == 0)
                rows[static_cast<std::size_t>(r)] = 1;
        });
        return rows;
    };
    const std::vector<int> before = occupiedRows();
    sim.Step(20);
    EXPECT_NE(occupiedRows(), before);
    for (int i = 1; i < period; ++i)
        sim.Step(20);
    EXPECT_EQ(occupiedRows(), before);
}

// The continuous count is the limit of the step's: with short steps the grid loses little.
// At the program's 20 ms the step falls short by about two half falls per column of the
// field: the drops that leave through the bottom in front of the feet before the body's
// end-of-step place reaches them (dy / 2), and those that cross the top while the back
// edge is still over a column the sweep times from the column's start (dy / 2 per column
// passed in a step, dy / (2 dx) when the body passes dx > 1 columns in a step).
TEST(Theory, ContinuousCountIsTheLimitOfTheStepModel)
{
    const experiment::PersonSize person = experiment::PersonSizeFor(600);
    for (const double rain : {2.0, 4.5, 9.0}) {
        for (const double speed : {0.5, 1.5, 4.0, 10.0}) {
            PointSettings point{speed, rain, 10, 600, 273};
            const experiment::Predictions fine = Predict(point, 1);
            EXPECT_NEAR(fine.stepModel / fine.steadyDensity, 1.0, 0.01) << rain << " m/s, " << speed << " m/s";

            const experiment::Predictions coarse = Predict(point, 20);
            const double fall = experiment::FallPerStepPx(point, 20);
            const double move = speed * 0.06 * 20; // pixels per step at 600 pixels
            const double exposed = person.heightPx + person.widthPx * rain / speed;
            const double lost = fall / 2 + fall / (2 * std::max(move, 1.0));
            EXPECT_NEAR(coarse.stepModel / coarse.steadyDensity, 1.0 - lost / exposed, 0.005)
                << rain << " m/s, " << speed << " m/s";
        }
    }
}

// The nominal count by hand for the dialog's defaults: 30 drops per row, the person 102 x
// 25 pixels, 1.1 m/s in 4.5 m/s rain.
TEST(Theory, NominalCountOfTheDialogDefaults)
{
    const PointSettings point{1.1, 4.5, 5, 600, 273};
    EXPECT_DOUBLE_EQ(Predict(point).nominal, 30 * (102 + 25 * 4.5 / 1.1));
    EXPECT_DOUBLE_EQ(Predict(point).steadyDensity, 30 * (102 + 25 * 4.5 / 1.1) * 5 / 5.4);
}

struct MinimumCase : NamedCase {
    double wind;     // m/s
    double expected; // m/s, the best speed in [0.5, 10]
};

// The person is 102 x 25 pixels at 600, so at 4.5 m/s rain the threshold tail wind is
// 25 x 4.5 / 102 = 1.10 m/s.
const MinimumCase kMinimumCases[] = {
    {{"NoWind"}, 0.0, 10.0},          {{"HeadWind"}, -2.0, 10.0},      {{"WeakTailWind"}, 1.0, 10.0},
    {{"TailWind"}, 2.0, 2.0},         {{"GaleBehind"}, 14.0, 10.0},    {{"TailWindBelowTheRange"}, 0.4, 10.0},
};

class Minimum : public ::testing::TestWithParam<MinimumCase> {};

TEST_P(Minimum, OfTheNominalCurveWithWind)
{
    const MinimumCase& c = GetParam();
    PointSettings point{1.0, 4.5, 5, 600, 273, c.wind};
    const experiment::CurveMinimum best = experiment::NominalMinimum(point, 0.5, 10.0);
    EXPECT_DOUBLE_EQ(best.speed, c.expected);
    // No speed on a fine grid does better.
    for (double v = 0.5; v <= 10.0; v += 0.01) {
        point.personSpeed = v;
        EXPECT_GE(experiment::NominalHits(point), best.hits - 1e-9) << v << " m/s";
    }
}

INSTANTIATE_TEST_SUITE_P(Theory, Minimum, ::testing::ValuesIn(kMinimumCases), CaseName());

TEST(Theory, TailWindBelowTheRangeButAboveTheThresholdIsBestAtTheSlowestSpeed)
{
    const PointSettings point{1.0, 4.5, 5, 600, 273, 2.0};
    EXPECT_DOUBLE_EQ(experiment::NominalMinimum(point, 3.0, 10.0).speed, 3.0);
}

TEST(Theory, FewestOnCurveLooksOnlyAtTheCurvesPoints)
{
    const std::vector<PointSettings> points{
        {1.0, 4.5, 5, 600, 273}, {2.0, 4.5, 5, 600, 273}, {3.0, 4.5, 5, 600, 273}, {1.0, 9.0, 5, 600, 273}};
    const std::vector<double> hits{300, 200, 250, 100};
    EXPECT_EQ(experiment::FewestOnCurve(points, hits, points[0]), 1u);
    EXPECT_EQ(experiment::FewestOnCurve(points, hits, points[3]), 3u);
    EXPECT_EQ(experiment::FewestOnCurve(points, hits, PointSettings{1.0, 1.0, 5, 600, 273}), points.size());
}

// --- The step model with wind --------------------------------------------------------------

// Windy points on a field 625 pixels wide: 0.0625 pixels per millimetre, a power of two, so
// at these speeds every fall, drift and walk of a step is a whole number of sixteenths and
// the drops' x stay exact. (Elsewhere the rounding of x, which differs from drop to drop,
// now and then puts two drops of one row into one cell, where they merge: the model does
// not follow that, and at amount 100 it counts about 1 % more than a small field keeps.)
PointSettings ExactWindyPoint(double personSpeed, double rainSpeed, double wind, int height)
{
    return PointSettings{personSpeed, rainSpeed, 100, 625, height, wind};
}

struct WindyStepCase : NamedCase {
    PointSettings point;
};

// A head wind; tail winds slower than, as fast as and faster than the person; a gale from
// behind that carries drops across the whole body in a step; a fall below a pixel.
const WindyStepCase kWindyStepCases[] = {
    {{"HeadWind"}, ExactWindyPoint(2.0, 4.0, -2.0, 130)},
    {{"StrongHeadWindRunning"}, ExactWindyPoint(4.0, 8.0, -6.4, 110)},
    {{"TailWindSlowerThanThePerson"}, ExactWindyPoint(3.2, 4.0, 1.6, 130)},
    {{"TailWindAsFastAsThePerson"}, ExactWindyPoint(2.0, 4.0, 2.0, 130)},
    {{"TailWindFasterThanThePerson"}, ExactWindyPoint(1.6, 4.0, 3.2, 130)},
    {{"GaleFromBehind"}, ExactWindyPoint(1.6, 4.0, 25.6, 110)},
    {{"SlowRain"}, ExactWindyPoint(2.4, 0.4, 0.8, 110)},
};

class WindyStepModel : public ::testing::TestWithParam<WindyStepCase> {};

// At amount 100 every place holds a drop: the crossing collects exactly the places whose
// paths the model finds meeting the body.
TEST_P(WindyStepModel, CountsExactlyTheDropsOfFullRows)
{
    const PointSettings& point = GetParam().point;
    experiment::CrossingField field;
    field.Begin(point, 5, 20);
    const experiment::CrossingField::Crossing crossing = field.Cross();
    ASSERT_TRUE(crossing.finished);
    EXPECT_EQ(crossing.hits, Predict(point, 20).stepModel);
}

INSTANTIATE_TEST_SUITE_P(Theory, WindyStepModel, ::testing::ValuesIn(kWindyStepCases), CaseName());

// The slanted collision asked for without wind: the same model with no drift, exact too,
// and not the vertical sweep's count (the two differ by the whole columns of the sweep).
TEST(Theory, SlantedStepModelCountsTheForcedCollisionWithoutWind)
{
    const PointSettings point = ExactWindyPoint(3.2, 4.0, 0.0, 130);
    experiment::CrossingField field;
    field.Begin(point, 5, 20);
    field.Simulation().m_params.slantedCollisionAlways = true;
    const int hits = field.Cross().hits;
    EXPECT_EQ(hits, experiment::SlantedStepModelHits(point, 20));
    EXPECT_NE(hits, Predict(point, 20).stepModel);
}

// Small fields at an ordinary amount, where the rounding of x is whatever it is: the mean
// agrees with the model within four standard errors (about 1.5 %).
INSTANTIATE_TEST_SUITE_P(
    Wind, SimulatedMean,
    ::testing::Values(MeanCase{{"HeadWind"}, PointSettings{1.5, 4.5, 20, 120, 55, -2.0}},
                      MeanCase{{"TailWindSlowerThanThePerson"}, PointSettings{3.0, 4.5, 20, 120, 55, 2.0}},
                      MeanCase{{"TailWindAsFastAsThePerson"}, PointSettings{2.0, 4.5, 20, 120, 55, 2.0}},
                      MeanCase{{"TailWindFasterThanThePerson"}, PointSettings{1.0, 4.5, 20, 120, 55, 3.0}},
                      MeanCase{{"SlowRainAndAGale"}, PointSettings{4.0, 1.0, 20, 120, 55, -9.0}}),
    CaseName());

struct WindyMinimumCase : NamedCase {
    double wind;      // m/s
    double bestSpeed; // m/s, where the continuous count puts the fewest hits
};

// The 20 x 5 person of the small field in 4.5 m/s rain: the threshold tail wind is
// w u / h = 1.125 m/s. Above it the fewest hits are at the wind's speed, below it and
// against the wind at the highest speed.
const WindyMinimumCase kWindyMinimumCases[] = {
    {{"HeadWind"}, -2.0, 6.0},
    {{"NoWind"}, 0.0, 6.0},
    {{"TailWindBelowTheThreshold"}, 0.8, 6.0},
    {{"TailWind"}, 2.0, 2.0},
    {{"StrongTailWind"}, 4.0, 4.0},
};

class WindyMinimum : public ::testing::TestWithParam<WindyMinimumCase> {};

// The engine's curves have their fewest hits where the theory puts them: the simulated
// means (the fewest of them, with the others at least a few standard errors above it
// where the curve is steep) and the step model's expectation.
TEST_P(WindyMinimum, IsWhereTheTheoryPutsIt)
{
    const WindyMinimumCase& c = GetParam();
    experiment::PointAxes axes;
    axes.personSpeeds = {1.0, 2.0, 3.0, 4.0, 6.0};
    axes.rainSpeeds = {4.5};
    axes.rainAmounts = {20};
    axes.widths = {120};
    axes.windSpeeds = {c.wind};
    experiment::SweepPlan plan;
    plan.points = experiment::MakePoints(axes);
    plan.repeats = 16;
    experiment::SummaryBuilder summary(plan);
    experiment::RunOptions options;
    options.onCrossing = [&](const experiment::CrossingResult& result) { summary.Add(result); };
    experiment::RunSweep(plan, options);

    std::vector<double> means;
    std::vector<double> modelled;
    for (const experiment::PointSummary& s : summary.Summaries()) {
        means.push_back(s.mean);
        modelled.push_back(s.stepModel.predicted);
    }
    const PointSettings& like = plan.points.front();
    EXPECT_EQ(experiment::NominalMinimum(like, 1.0, 6.0).speed, c.bestSpeed);
    EXPECT_EQ(plan.points.at(experiment::FewestOnCurve(plan.points, modelled, like)).personSpeed, c.bestSpeed);
    EXPECT_EQ(plan.points.at(experiment::FewestOnCurve(plan.points, means, like)).personSpeed, c.bestSpeed);
}

INSTANTIATE_TEST_SUITE_P(Theory, WindyMinimum, ::testing::ValuesIn(kWindyMinimumCases), CaseName());

// With wind the steady-density count is off by what the whole step loses at the feet and
// what the upwind side brings in while the body straddles it (up to 7.5 % at the wind's
// speed on the dialog's view, where only the top meets rain); corrected for both, it
// comes within about 1 % of the step model (1.5 % on this half view, whose edges weigh
// twice as much).
TEST(Theory, FirstOrderCountWithWindFollowsTheStepModel)
{
    for (const double wind : {-2.0, 2.0, 4.0}) {
        for (const double speed : {0.5, 2.0, 4.0, 10.0}) {
            const PointSettings point{speed, 4.5, 5, 300, 137, wind};
            EXPECT_NEAR(experiment::FirstOrderStepHits(point, 20) / Predict(point, 20).stepModel, 1.0, 0.015)
                << wind << " m/s wind, " << speed << " m/s";
        }
    }
    // The correction is what closes the gap at the wind's speed, not the tolerance.
    const PointSettings withTheWind{2.0, 4.5, 5, 600, 273, 2.0};
    const experiment::Predictions predicted = Predict(withTheWind, 20);
    EXPECT_GT(predicted.stepModel / predicted.steadyDensity, 1.05);
    EXPECT_NEAR(experiment::FirstOrderStepHits(withTheWind, 20) / predicted.stepModel, 1.0, 0.005);
}

// The engine with the slanted collision forced without wind against the vertical sweep,
// crossing for crossing on alike seeded fields: the same mean within 2 %. (The slanted
// collision times each column by the body's exact edge, the sweep by whole columns: on
// this small field the models put them 0.5 % and 1.2 % apart.)
TEST(Theory, SlantedCollisionWithoutWindMeetsAsManyAsTheVerticalSweep)
{
    for (const double speed : {1.1, 8.0}) {
        const PointSettings point{speed, 4.5, 10, 120, 55};
        long long vertical = 0;
        long long slanted = 0;
        const int crossings = 40;
        for (int i = 0; i < crossings; ++i) {
            for (const bool forced : {false, true}) {
                experiment::CrossingField field;
                field.Begin(point, static_cast<std::uint32_t>(100 + i), 20);
                field.Simulation().m_params.slantedCollisionAlways = forced;
                (forced ? slanted : vertical) += field.Cross().hits;
            }
        }
        ASSERT_GT(vertical, 1000);
        EXPECT_NEAR(static_cast<double>(slanted) / static_cast<double>(vertical), 1.0, 0.02) << speed << " m/s";
        // Each as its own model says, within about 1.5 %.
        EXPECT_NEAR(static_cast<double>(vertical) / crossings / Predict(point, 20).stepModel, 1.0, 0.015);
        EXPECT_NEAR(static_cast<double>(slanted) / crossings / experiment::SlantedStepModelHits(point, 20), 1.0, 0.015);
    }
}

} // namespace
