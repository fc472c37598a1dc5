#include "FieldFixture.h"
#include "support/CaseName.h"

#include <cmath>
#include <limits>
#include <optional>
#include <random>

namespace {

// --- The rain's move with wind -------------------------------------------------------

using WindyRain = FieldFixture;

// One pixel per millimetre (the fixture's scale): a wind of w m/s carries a drop w pixels
// sideways in a 1 ms step, as the rain speed carries it down.
TEST_F(WindyRain, DropsMoveByTheWindAndTheFallWithTheirExactColumnInX)
{
    MakeField(10, 8, 2, 1);
    PlaceDrop(2, 3, 2.0);                   // x 3.0
    PlaceDrop(5, 6, 6.5, 5.25);    // a drop already off its column's left edge
    sim.m_params.rainSpeed = 0.5;
    sim.m_params.windSpeed = 1.5;

    sim.AdvanceRain(1);

    ASSERT_TRUE(Cell(2, 4).occupied);
    EXPECT_DOUBLE_EQ(Cell(2, 4).x, 4.5);
    EXPECT_DOUBLE_EQ(Cell(2, 4).y, 2.5);
    // x 8.0 is past the right side: it left, and enters again at the left side.
    EXPECT_FALSE(Cell(5, 6).occupied);
    ASSERT_TRUE(Cell(5, 0).occupied);
    EXPECT_DOUBLE_EQ(Cell(5, 0).x, 0.0);
    EXPECT_EQ(DropsInGrid(), 2);
}

TEST_F(WindyRain, AHeadWindCarriesDropsToTheLeft)
{
    MakeField(6, 8, 2, 1);
    PlaceDrop(1, 5, 1.0);
    sim.m_params.rainSpeed = 0.0;
    sim.m_params.windSpeed = -0.4;
    sim.AdvanceRain(1);
    ASSERT_TRUE(Cell(1, 4).occupied) << "x 4.6 lies in column 4";
    EXPECT_DOUBLE_EQ(Cell(1, 4).x, 4.6);
}

struct MotionCase : NamedCase {
    double rainSpeed; // pixels per ms here
    double windSpeed;
};

class EveryDropMovesOnce : public FieldFixture, public ::testing::WithParamInterface<MotionCase> {};

// A field full of drops, each a quarter cell from its cell's corner: after one step each
// drop is exactly (wind, fall) from where it started, whatever the directions. A drop
// moved twice would be twice as far; one not moved would still sit a quarter in.
TEST_P(EveryDropMovesOnce, WhateverTheDirectionOfWindAndRain)
{
    const MotionCase& c = GetParam();
    MakeField(12, 70, 2, 1); // wider than one 64-cell block of the scan
    for (int r = 0; r < 12; ++r)
        for (int col = 0; col < 70; ++col)
            PlaceDrop(r, col, col + 0.25, r + 0.25);
    DropLedger ledger;
    sim.m_ledger = &ledger;
    sim.m_params.rainSpeed = c.rainSpeed;
    sim.m_params.windSpeed = c.windSpeed;

    sim.AdvanceRain(1);

    for (int r = 0; r < 12; ++r) {
        for (int col = 0; col < 70; ++col) {
            const RainBlob& drop = Cell(r, col);
            if (!drop.occupied)
                continue;
            const double startX = drop.x - c.windSpeed;
            const double startY = drop.y - c.rainSpeed;
            EXPECT_NEAR(startX - std::floor(startX), 0.25, 1e-9) << "cell (" << r << ", " << col << ")";
            EXPECT_NEAR(startY - std::floor(startY), 0.25, 1e-9) << "cell (" << r << ", " << col << ")";
            EXPECT_EQ(static_cast<int>(std::floor(drop.x)), col);
            EXPECT_EQ(static_cast<int>(drop.y), r);
        }
    }
    EXPECT_EQ(ledger.placed + 12 * 70, DropsInGrid() + ledger.leftField + ledger.merged);
}

INSTANTIATE_TEST_SUITE_P(
    Wind, EveryDropMovesOnce,
    ::testing::Values(MotionCase{{"TailWindWithinACell"}, 1.3, 0.6}, MotionCase{{"TailWindOverCells"}, 1.3, 3.3},
                      MotionCase{{"HeadWindWithinACell"}, 1.3, -0.6}, MotionCase{{"HeadWindOverCells"}, 2.6, -3.3},
                      MotionCase{{"TailWindRisingRain"}, -1.3, 2.6}, MotionCase{{"HeadWindRisingRain"}, -2.6, -0.6},
                      MotionCase{{"SidewaysOnly"}, 0.0, 1.7}, MotionCase{{"PastTheWholeField"}, 0.5, 141.7}),
    CaseName());

// A drop that leaves through the downwind side has left the field, and one as far inside
// the upwind side enters at its height; the ledger counts both.
TEST_F(WindyRain, RainLeavingDownwindEntersUpwind)
{
    MakeField(6, 10, 2, 1);
    PlaceDrop(3, 9, 9.5, 3.0);
    DropLedger ledger;
    sim.m_ledger = &ledger;
    sim.m_params.rainSpeed = 0.5;
    sim.m_params.windSpeed = 1.25;

    sim.AdvanceRain(1);

    EXPECT_FALSE(Cell(3, 9).occupied);
    ASSERT_TRUE(Cell(3, 0).occupied);
    EXPECT_DOUBLE_EQ(Cell(3, 0).x, 0.75);
    EXPECT_DOUBLE_EQ(Cell(3, 0).y, 3.5);
    EXPECT_EQ(ledger.leftField, 1);
    EXPECT_EQ(ledger.placed, 1);

    sim.m_params.windSpeed = -1.0; // back out through the left side, in at the right
    sim.AdvanceRain(1);
    ASSERT_TRUE(Cell(4, 9).occupied);
    EXPECT_DOUBLE_EQ(Cell(4, 9).x, 9.75);
}

TEST_F(WindyRain, RainLeavingThroughTheBottomDoesNotEnterAgain)
{
    MakeField(6, 10, 2, 1);
    PlaceDrop(5, 9, 9.5, 5.5);
    DropLedger ledger;
    sim.m_ledger = &ledger;
    sim.m_params.rainSpeed = 1.0;
    sim.m_params.windSpeed = 1.0;
    sim.AdvanceRain(1);
    EXPECT_EQ(DropsInGrid(), 0);
    EXPECT_EQ(ledger.leftField, 1);
    EXPECT_EQ(ledger.placed, 0);
}

// --- The steady field ------------------------------------------------------------------

// Drops per cell in columns [first, first + count) below the top band, averaged over
// `samples` steps of 20 ms after `warmUp` of them.
struct Bands {
    double upwind = 0.0;
    double middle = 0.0;
    double downwind = 0.0;
    double whole = 0.0;
};

Bands SteadyDensity(double windSpeed)
{
    constexpr int kWidth = 200;
    constexpr int kHeight = 100;
    constexpr int kTopRows = 10; // clear of the band the top refill fills
    constexpr int kBand = 40;
    RainParams params;
    params.rainAmount = 10;
    params.windSpeed = windSpeed;
    Showerwalk sim;
    sim.Prepare(kHeight, kWidth, params, 11);
    std::int64_t left = 0, middle = 0, right = 0, all = 0;
    const int warmUp = 300;
    const int samples = 300;
    for (int step = 0; step < warmUp + samples; ++step) {
        sim.RunHeadless(20);
        if (step < warmUp)
            continue;
        for (int r = kTopRows; r < kHeight; ++r) {
            const RainBlob* row = sim.m_grid.rowPtr[r];
            for (int c = 0; c < kWidth; ++c) {
                all += row[c].occupied;
                left += c < kBand ? row[c].occupied : 0;
                middle += c >= (kWidth - kBand) / 2 && c < (kWidth + kBand) / 2 ? row[c].occupied : 0;
                right += c >= kWidth - kBand ? row[c].occupied : 0;
            }
        }
    }
    const double bandCells = double{kBand} * (kHeight - kTopRows) * samples;
    const double leftDensity = static_cast<double>(left) / bandCells;
    const double rightDensity = static_cast<double>(right) / bandCells;
    const bool tail = windSpeed >= 0.0;
    return Bands{tail ? leftDensity : rightDensity, static_cast<double>(middle) / bandCells,
                 tail ? rightDensity : leftDensity, static_cast<double>(all) / (bandCells * kWidth / kBand)};
}

struct WindCase : NamedCase {
    double windSpeed; // m/s
};

class SteadyWindyField : public ::testing::TestWithParam<WindCase> {};

// Rain enters from the upwind side as well as from the top, so the steady field has one
// density across its width: the upwind edge, the middle and the downwind edge agree, and
// all agree with the field without wind.
//
// 200 x 100 pixels at amount 10 and the scale of 0.02 pixels per mm: the wind of 3 m/s
// carries a drop 1.2 pixels a step, across the field in 170 steps; 300 steps of warm-up,
// then 300 samples. A band (40 columns by 90 rows) holds about 270 drops; a drop stays in
// it some 35 steps, so the samples give about 9 independent counts, some 2,400 drops, and
// a band's mean varies by about 2 % (1 / sqrt(2400)), a difference of two by about 3 %.
// 10 % is over three of those; without rain from the side the upwind band holds some
// 40 % fewer drops (none reach its lower rows).
TEST_P(SteadyWindyField, HasTheSameDensityAtTheEdgesAsInTheMiddle)
{
    const Bands windless = SteadyDensity(0.0);
    const Bands windy = SteadyDensity(GetParam().windSpeed);
    ASSERT_GT(windless.whole, 0.05);
    EXPECT_NEAR(windy.upwind / windy.middle, 1.0, 0.10);
    EXPECT_NEAR(windy.downwind / windy.middle, 1.0, 0.10);
    EXPECT_NEAR(windy.whole / windless.whole, 1.0, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Wind, SteadyWindyField,
                         ::testing::Values(WindCase{{"TailWind"}, 3.0}, WindCase{{"HeadWind"}, -3.0},
                                           WindCase{{"StrongTailWind"}, 12.0}),
                         CaseName());

// Random fields, rain, wind and walks: every drop accounted for at every step.
TEST(WindLedger, EveryDropIsAccountedForAtEveryStep)
{
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        std::mt19937 random(seed);
        const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        const int width = pick(1, 160);
        const int height = pick(width * 17 / 100 + 1, 120);
        Showerwalk sim;
        DropLedger ledger;
        sim.Prepare(height, width, RainParams{}, seed);
        sim.m_ledger = &ledger;
        int hitsBefore = 0;
        for (int step = 0; step < 150; ++step) {
            sim.m_params.rainSpeed = pick(-2, 10);
            sim.m_params.rainAmount = pick(0, 100);
            sim.m_params.windSpeed = pick(-40, 40) * 0.5;
            if (pick(1, 20) == 1) {
                hitsBefore += sim.m_hits;
                sim.BeginWalk(pick(-2, 40) * 0.5);
            }
            sim.Run(pick(0, 40));
            std::int64_t drops = 0;
            for (int r = 0; r < height; ++r)
                for (int c = 0; c < width; ++c)
                    drops += sim.m_grid.rowPtr[r][c].occupied;
            ASSERT_EQ(ledger.placed, drops + ledger.leftField + ledger.merged + ledger.collected)
                << "seed " << seed << " step " << step;
            ASSERT_EQ(ledger.collected, hitsBefore + sim.m_hits) << "seed " << seed << " step " << step;
        }
    }
}

// A wind the parameters can hold but no slider gives (not a number, infinite, absurdly
// strong) never hangs, never corrupts the field: every drop stays in its own cell, the
// ledger balances, and once the wind is sound again the field rains as before.
TEST(WindLedger, ANanOrInfiniteWindLeavesASoundField)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    for (const double wind : {std::numeric_limits<double>::quiet_NaN(), kInf, -kInf, 1e300, -1e300, 5e-324}) {
        Showerwalk sim;
        DropLedger ledger;
        RainParams params;
        params.rainAmount = 20;
        sim.Prepare(60, 80, params, 3);
        sim.m_ledger = &ledger;
        for (int step = 0; step < 10; ++step)
            sim.Run(20);
        sim.BeginWalk(2.0);
        sim.m_params.windSpeed = wind;
        for (int step = 0; step < 10; ++step)
            sim.Run(20);
        sim.m_params.windSpeed = 1.0;
        for (int step = 0; step < 10; ++step)
            sim.Run(20);
        std::int64_t drops = 0;
        for (int r = 0; r < 60; ++r) {
            for (int c = 0; c < 80; ++c) {
                const RainBlob& cell = sim.m_grid.rowPtr[r][c];
                if (!cell.occupied)
                    continue;
                ++drops;
                EXPECT_TRUE(cell.y > -1.0 && static_cast<int>(cell.y) == r) << "wind " << wind;
                EXPECT_TRUE(cell.x >= 0.0 && static_cast<int>(cell.x) == c) << "wind " << wind;
            }
        }
        EXPECT_GT(drops, 0) << "wind " << wind << ": the field rains again";
        EXPECT_EQ(ledger.placed, drops + ledger.leftField + ledger.merged + ledger.collected) << "wind " << wind;
        EXPECT_GE(sim.m_hits, 0);
    }
}

// --- The person in slanted rain ----------------------------------------------------------

// 10 rows by 60 columns at one pixel per millimetre: the person 4 rows tall (top row 6)
// and 2 columns wide, its left edge at x 30 when the step starts, walking `speed` pixels a
// millisecond. Single drops are placed where the rain's move of a 1 ms step takes them
// from a chosen start; every one of them must be met or not as its path says.
class SlantedMeeting : public FieldFixture {
protected:
    void SetUp() override { MakeField(10, 60, 4, 2); }

    // A drop that starts the step at (x, y) in rain of (wind, fall) pixels a millisecond.
    void DropStartingAt(double x, double y)
    {
        PlaceDrop(static_cast<int>(y), static_cast<int>(std::floor(x)), x, y);
    }

    // One step of 1 ms with the walk on; the drops collected.
    int Step(double speed, double wind, double fall)
    {
        WalkFrom(30.0, speed, fall);
        sim.m_params.windSpeed = wind;
        DropLedger ledger;
        sim.m_ledger = &ledger;
        sim.Run(1);
        EXPECT_EQ(ledger.collected, sim.m_hits) << "each drop met is counted once";
        sim.m_ledger = nullptr;
        return sim.m_hits;
    }
};

// Walking at 10 against a wind of 10: relative to the body the rain moves 20 pixels to
// the left in the step, ten body widths. Every drop that starts within 22 pixels in front
// of the body's left edge crosses the body and is met, though it ends the step far
// behind it; none passes through.
TEST_F(SlantedMeeting, AHeadWindAsFastAsThePersonPassesNoDropThroughTheBody)
{
    for (double dx = 0.5; dx <= 21.5; dx += 1.0)
        DropStartingAt(30.0 + dx, 8.0);
    DropStartingAt(53.0, 8.0); // 23 in front: ends 1 pixel short of the body's front
    DropStartingAt(31.0, 4.5); // above the body the whole step
    EXPECT_EQ(Step(10.0, -10.0, 0.5), 22);
    EXPECT_EQ(DropsInGrid(), 2);
}

// A tail wind faster than the person: the rain overtakes the body and meets it from
// behind. Relative to the body it moves 8 pixels to the right in the step.
TEST_F(SlantedMeeting, ATailWindFasterThanThePersonMeetsItFromBehind)
{
    for (double behind = 0.5; behind <= 7.5; behind += 1.0)
        DropStartingAt(30.0 - behind, 7.0);
    DropStartingAt(30.0 - 8.5, 7.0); // falls 0.5 short of the back
    DropStartingAt(32.5, 7.0);       // ahead of the front, and moving away from it
    EXPECT_EQ(Step(2.0, 10.0, 0.0), 8);
    EXPECT_EQ(DropsInGrid(), 2);
}

// Moving with the wind, the person meets only what falls onto it from above.
TEST_F(SlantedMeeting, RainMovingWithThePersonMeetsItFromAbove)
{
    DropStartingAt(30.5, 3.5); // falls 3 rows, to 6.5: into the top row
    DropStartingAt(31.5, 2.5); // to 5.5: still above
    DropStartingAt(29.5, 5.0); // beside the body, and stays beside it
    EXPECT_EQ(Step(2.0, 2.0, 3.0), 1);
    EXPECT_EQ(DropsInGrid(), 2);
}

// A drop whose path crosses the body and then leaves the field through a side within the
// same step was stopped by the body: it is met, and does not enter again upwind.
TEST_F(SlantedMeeting, ADropThatCrossesTheBodyAndLeavesThroughASideIsMet)
{
    WalkFrom(1.0, 2.0, 0.0);
    sim.m_params.windSpeed = -10.0;
    PlaceDrop(8, 4, 4.5, 8.0); // to -5.5: through the body, out at the left
    PlaceDrop(4, 1, 1.5, 4.0); // to -8.5 above the body: enters again at 51.5
    DropLedger ledger;
    sim.m_ledger = &ledger;
    sim.Run(1);
    EXPECT_EQ(sim.m_hits, 1);
    EXPECT_FALSE(Cell(8, 54).occupied) << "the stopped drop entered again";
    ASSERT_TRUE(Cell(4, 51).occupied);
    EXPECT_EQ(DropsInGrid(), 1);
    EXPECT_EQ(ledger.placed + 2, DropsInGrid() + ledger.leftField + ledger.merged + ledger.collected);
}

// A drop met in one step is gone: the next step does not meet it again.
TEST_F(SlantedMeeting, ADropIsMetOnce)
{
    DropStartingAt(35.5, 8.0);
    EXPECT_EQ(Step(10.0, -10.0, 0.0), 1);
    sim.m_ledger = nullptr;
    sim.Run(1);
    EXPECT_EQ(sim.m_hits, 1);
}

// The slanted collision without wind, asked for so that the two can be compared, meets as
// many drops as the vertical sweep: the rectangle and the paths are the same, only the
// sweep's columns are whole pixels where the slanted collision's body edge is exact. Three
// crossings each at two speeds on half the dialog's view, alike seeded (their rain is the
// same until the two walks differ in a drop); measured 0.1 % to 0.8 % apart here and on
// the dialog's view.
TEST(SlantedCollisionWithoutWind, MeetsAsManyDropsAsTheVerticalSweep)
{
    for (const double speed : {3.0, 8.0}) {
        std::int64_t vertical = 0;
        std::int64_t slanted = 0;
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            for (const bool always : {false, true}) {
                RainParams params;
                params.slantedCollisionAlways = always;
                Showerwalk sim;
                sim.Prepare(137, 300, params, seed);
                for (int i = 0; i < 40; ++i)
                    sim.RunHeadless(20);
                sim.BeginWalk(speed);
                for (int i = 0; i < 1000 && sim.IsWalking(); ++i)
                    sim.RunHeadless(20);
                const std::optional<WalkResult> walk = sim.TakeWalkResult();
                ASSERT_TRUE(walk.has_value());
                (always ? slanted : vertical) += walk->hits;
            }
        }
        ASSERT_GT(vertical, 1000);
        EXPECT_NEAR(static_cast<double>(slanted) / static_cast<double>(vertical), 1.0, 0.02) << "at " << speed;
    }
}

} // namespace
