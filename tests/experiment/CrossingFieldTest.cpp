#include "SmallPoints.h"
#include "support/CaseName.h"

#include "experiment/CrossingSteps.h"
#include "experiment/StepModel.h"
#include "sim/Refill.h"
#include "experiment/CrossingField.h"
#include "experiment/Theory.h"
#include "sim/RowsSimulation.h"
#include "sim/Showerwalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {

using experiment::CrossingField;
using experiment::PointSettings;

struct FieldCase : NamedCase {
    PointSettings point;
    int stepMs;
};

// Slow rain (a fall below a pixel per step, where the refill skips steps), the default
// rain, heavy rain on a wider view, and an interval other than the program's cycle.
const FieldCase kStillAir[] = {
    {{"SlowRainFastWalk"}, SmallPoint(10.0, 1.0), 20},
    {{"DefaultRainWalking"}, SmallPoint(1.1, 4.5), 20},
    {{"HeavyRainWiderView"}, PointSettings{3.0, 10.0, 10, 300, 137}, 20},
    {{"ShortSteps"}, SmallPoint(2.0, 7.0, 30), 7},
};

// Wind from behind and ahead.
const FieldCase kWindy[] = {
    {{"TailWind"}, PointSettings{2.0, 4.5, 10, 120, 55, 3.0}, 20},
    {{"HeadWind"}, PointSettings{2.0, 4.5, 10, 120, 55, -5.0}, 20},
};

std::vector<FieldCase> AllFieldCases()
{
    std::vector<FieldCase> cases(std::begin(kStillAir), std::end(kStillAir));
    cases.insert(cases.end(), std::begin(kWindy), std::end(kWindy));
    return cases;
}

class EngineCrossing : public ::testing::TestWithParam<FieldCase> {};

// The steps the engine takes, taken by hand with the program's own Run: the same seed
// and intervals give the same hits, crossing after crossing on one field.
TEST_P(EngineCrossing, GivesTheHitsOfRunDrivenByHand)
{
    const FieldCase& c = GetParam();
    const std::uint32_t seed = 4242;
    CrossingField field;
    field.Begin(c.point, seed, c.stepMs);

    Showerwalk byHand;
    RainParams params;
    params.rainSpeed = c.point.rainSpeed;
    params.rainAmount = c.point.rainAmount;
    params.windSpeed = c.point.windSpeed;
    byHand.Prepare(c.point.height, c.point.width, params, seed);
    for (int i = 0; i < experiment::FreshSettleSteps(c.point, c.stepMs); ++i)
        byHand.Run(c.stepMs);

    const int period = experiment::RefillPeriodSteps(experiment::FallPerStepPx(c.point, c.stepMs));
    long long sinceFirst = 0;
    for (int crossing = 0; crossing < 3; ++crossing) {
        if (crossing > 0) {
            long long settle = experiment::WakeSettleSteps(c.point, c.stepMs);
            while ((sinceFirst + settle) % period != 0)
                ++settle;
            for (long long i = 0; i < settle; ++i)
                byHand.Run(c.stepMs);
            sinceFirst += settle;
        }
        byHand.BeginWalk(c.point.personSpeed);
        long long steps = 0;
        while (byHand.TakeResult().empty()) {
            byHand.Run(c.stepMs);
            ++steps;
        }
        sinceFirst += steps;

        const CrossingField::Crossing engine = field.Cross();
        ASSERT_TRUE(engine.finished);
        EXPECT_EQ(engine.hits, byHand.m_hits) << "crossing " << crossing;
        EXPECT_EQ(engine.steps, steps) << "crossing " << crossing;
        EXPECT_EQ(engine.steps, experiment::WalkSteps(c.point, c.stepMs));
        EXPECT_DOUBLE_EQ(engine.seconds, static_cast<double>(steps) * c.stepMs / 1000.0);
        EXPECT_GT(engine.hits, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(CrossingField, EngineCrossing, ::testing::ValuesIn(AllFieldCases()), CaseName());

int DropsIn(const RowsSimulation& sim)
{
    return static_cast<int>(sim.Rain().DropCount());
}

// The cells that hold a drop, row by row.
std::vector<std::pair<int, int>> DropCells(const RowsSimulation& sim)
{
    std::vector<std::pair<int, int>> cells;
    sim.Rain().ForEachDrop([&cells](int r, int c, double, double) { cells.emplace_back(r, c); });
    std::sort(cells.begin(), cells.end());
    return cells;
}

bool SameGrid(const RowsSimulation& a, const RowsSimulation& b)
{
    return DropCells(a) == DropCells(b);
}

class Settling : public ::testing::TestWithParam<FieldCase> {};
class FreshSettling : public ::testing::TestWithParam<FieldCase> {};

// The first step fills every row, the rows of drops then fall in order, oldest lowest,
// and nothing is collected or merges: the first fill has fallen out exactly when as many
// drops have left as it placed. The fresh settle waits for that and at most one step
// more. (Without wind: with it, drops also leave through the downwind side and come back
// through the upwind one, and the ledger counts them as gone.)
TEST_P(FreshSettling, FreshFieldWaitsUntilTheFirstFillHasFallenOut)
{
    const FieldCase& c = GetParam();
    Showerwalk sim;
    RainParams params;
    params.rainSpeed = c.point.rainSpeed;
    params.rainAmount = c.point.rainAmount;
    params.windSpeed = c.point.windSpeed;
    sim.Prepare(c.point.height, c.point.width, params, 99);
    DropLedger ledger;
    sim.m_ledger = &ledger;

    const int settle = experiment::FreshSettleSteps(c.point, c.stepMs);
    sim.AdvanceRain(c.stepMs);
    const std::int64_t firstFill = ledger.placed;
    ASSERT_EQ(firstFill, std::int64_t{c.point.height} * DropsPerRow(c.point.rainAmount, c.point.width));
    for (int i = 1; i < settle - 2; ++i)
        sim.AdvanceRain(c.stepMs);
    EXPECT_LT(ledger.leftField, firstFill) << "the first fill was gone two steps early";
    sim.AdvanceRain(c.stepMs);
    sim.AdvanceRain(c.stepMs);
    EXPECT_GE(ledger.leftField, firstFill);
    EXPECT_EQ(ledger.merged, 0);
}

// The refill draws the same columns whether or not someone walks (it fills rows that are
// empty), so a crossed field and the same field left alone differ only by the wake. After
// the wake settle the two are the same again, cell by cell.
TEST_P(Settling, WakeSettleLeavesTheFieldAsIfNobodyHadCrossed)
{
    const FieldCase& c = GetParam();
    const std::uint32_t seed = 7;
    CrossingField crossed;
    crossed.Begin(c.point, seed, c.stepMs);
    CrossingField untouched;
    untouched.Begin(c.point, seed, c.stepMs);

    const CrossingField::Crossing crossing = crossed.Cross();
    ASSERT_TRUE(crossing.finished);
    RowsSimulation& a = crossed.Simulation();
    RowsSimulation& b = untouched.Simulation();
    for (long long i = 0; i < crossing.steps; ++i)
        b.Step(c.stepMs);
    ASSERT_FALSE(SameGrid(a, b));

    // Half-way the lowest rows are clean but the upper part of the wake is still there.
    const int wake = experiment::WakeSettleSteps(c.point, c.stepMs);
    for (int i = 0; i < wake / 2; ++i) {
        a.Step(c.stepMs);
        b.Step(c.stepMs);
    }
    EXPECT_FALSE(SameGrid(a, b));
    for (int i = wake / 2; i < wake; ++i) {
        a.Step(c.stepMs);
        b.Step(c.stepMs);
    }
    EXPECT_TRUE(SameGrid(a, b));
    EXPECT_EQ(DropsIn(a), DropsIn(b));
}

INSTANTIATE_TEST_SUITE_P(CrossingField, Settling, ::testing::ValuesIn(AllFieldCases()), CaseName());
INSTANTIATE_TEST_SUITE_P(CrossingField, FreshSettling, ::testing::ValuesIn(kStillAir), CaseName());

// Why the wake must fall out: back to back, with no rain between them, a fast crossing
// in slow rain meets the hole the one before left in the lower rows.
TEST(CrossingField, BackToBackCrossingsWithoutSettlingCollectLess)
{
    const PointSettings point = SmallPoint(10.0, 1.0, 20);
    long long first = 0;
    long long second = 0;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        CrossingField field;
        field.Begin(point, seed, 20);
        first += field.Cross().hits;
        RowsSimulation& sim = field.Simulation();
        sim.BeginWalk(point.personSpeed);
        while (sim.IsWalking())
            sim.Step(20);
        second += sim.Hits();
    }
    EXPECT_LT(second, first * 8 / 10);
}

} // namespace

namespace {

// A cancel reaches the field's settling and its crossings alike, before their next step.
TEST(CrossingField, CancelStopsTheSettlingAndTheCrossing)
{
    const std::atomic<bool> cancel{true};
    CrossingField field;
    EXPECT_FALSE(field.Begin(SmallPoint(1.0, 1.0), 1, 20, &cancel));
    ASSERT_TRUE(field.Begin(SmallPoint(1.0, 1.0), 1, 20));
    const CrossingField::Crossing crossing = field.Cross(&cancel);
    EXPECT_FALSE(crossing.finished);
    EXPECT_EQ(crossing.steps, 0);
}

} // namespace
