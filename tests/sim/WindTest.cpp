#include "FieldFixture.h"
#include "support/CaseName.h"

#include <cmath>
#include <limits>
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
    Cell(5, 6) = RainBlob{1, 6.5, 5.25};    // a drop already off its column's left edge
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
            Cell(r, col) = RainBlob{1, col + 0.25, r + 0.25};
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
    ::testing::Values(MotionCase{"TailWindWithinACell", 1.3, 0.6}, MotionCase{"TailWindOverCells", 1.3, 3.3},
                      MotionCase{"HeadWindWithinACell", 1.3, -0.6}, MotionCase{"HeadWindOverCells", 2.6, -3.3},
                      MotionCase{"TailWindRisingRain", -1.3, 2.6}, MotionCase{"HeadWindRisingRain", -2.6, -0.6},
                      MotionCase{"SidewaysOnly", 0.0, 1.7}, MotionCase{"PastTheWholeField", 0.5, 141.7}),
    CaseName());

// A drop that leaves through the downwind side has left the field, and one as far inside
// the upwind side enters at its height; the ledger counts both.
TEST_F(WindyRain, RainLeavingDownwindEntersUpwind)
{
    MakeField(6, 10, 2, 1);
    Cell(3, 9) = RainBlob{1, 9.5, 3.0};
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
    Cell(5, 9) = RainBlob{1, 9.5, 5.5};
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
                         ::testing::Values(WindCase{"TailWind", 3.0}, WindCase{"HeadWind", -3.0},
                                           WindCase{"StrongTailWind", 12.0}),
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

} // namespace
