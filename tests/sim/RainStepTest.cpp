#include "FieldFixture.h"
#include "support/CaseName.h"

#include <cmath>
#include <limits>

namespace {

using RainStep = FieldFixture;

TEST_F(RainStep, DropsFallByTheirSpeedTimesTheInterval)
{
    MakeField(10, 4, 2, 1);
    PlaceDrop(2, 0, 2.0); // crosses one row
    PlaceDrop(2, 1, 2.2); // stays in its row, with the fraction carried on
    PlaceDrop(9, 2, 9.5); // leaves through the bottom
    sim.m_params.rainSpeed = 0.5;

    sim.AdvanceRain(3); // 1.5 pixels

    EXPECT_FALSE(Cell(2, 0).occupied);
    ASSERT_TRUE(Cell(3, 0).occupied);
    EXPECT_DOUBLE_EQ(Cell(3, 0).y, 3.5);
    EXPECT_EQ(Cell(3, 0).x, 0.0);

    ASSERT_TRUE(Cell(3, 1).occupied);
    EXPECT_DOUBLE_EQ(Cell(3, 1).y, 3.7);

    EXPECT_EQ(DropsInGrid(), 2);
}

TEST_F(RainStep, ASlowDropStaysInItsCellUntilItCrossesARow)
{
    MakeField(10, 4, 2, 1);
    PlaceDrop(4, 3, 4.0);
    sim.m_params.rainSpeed = 0.3;
    for (int step = 1; step <= 3; ++step) {
        sim.AdvanceRain(1);
        ASSERT_TRUE(Cell(4, 3).occupied) << "after step " << step;
    }
    EXPECT_NEAR(Cell(4, 3).y, 4.9, 1e-12);
    sim.AdvanceRain(1);
    EXPECT_FALSE(Cell(4, 3).occupied);
    EXPECT_TRUE(Cell(5, 3).occupied);
}

TEST_F(RainStep, TwoDropsLandingInOneCellLeaveTheOneThatStartedHigher)
{
    MakeField(10, 4, 2, 1);
    PlaceDrop(3, 1, 3.9); // falls to 5.1
    PlaceDrop(4, 1, 4.0); // falls to 5.2, and is moved first
    sim.m_params.rainSpeed = 1.2;

    sim.AdvanceRain(1);

    EXPECT_EQ(DropsInGrid(), 1);
    ASSERT_TRUE(Cell(5, 1).occupied);
    EXPECT_DOUBLE_EQ(Cell(5, 1).y, 3.9 + 1.2);
}

TEST_F(RainStep, NoDropMovesTwiceInOneStep)
{
    MakeField(10, 1, 2, 1);
    for (int r = 0; r < 5; ++r)
        PlaceDrop(r, 0, r);
    sim.m_params.rainSpeed = 1.0;

    sim.AdvanceRain(1);

    EXPECT_EQ(Picture(), (std::vector<std::string>{".", "#", "#", "#", "#", "#", ".", ".", ".", "."}));
}

TEST_F(RainStep, RefillsTheBandAboveTheFirstDropThatTheFallHasEmptied)
{
    MakeField(20, 50, 2, 1);
    PlaceDrop(6, 7, 6.0); // the first drop in row-major order: firstRow 6
    PlaceDrop(12, 3, 12.0);
    sim.m_params.rainAmount = 10; // 5 drops a row
    sim.m_params.rainSpeed = 1.25;

    sim.AdvanceRain(2); // 2.5 pixels: rows 0 to 6 + 2 - 1 are refilled

    for (int r = 0; r < 8; ++r)
        EXPECT_EQ(DropsInRow(r), 5) << "row " << r;
    EXPECT_EQ(DropsInRow(8), 1); // the first drop, moved from row 6
    for (int r = 9; r < 20; ++r)
        EXPECT_EQ(DropsInRow(r), r == 14 ? 1 : 0) << "row " << r;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 50; ++c) {
            if (Cell(r, c).occupied) {
                EXPECT_EQ(Cell(r, c).x, c);
                EXPECT_EQ(Cell(r, c).y, r);
            }
        }
    }
}

struct PerRowCase : NamedCase {
    int width;
    int rainAmount;
    int perRow;
};

class RefilledRow : public FieldFixture, public ::testing::WithParamInterface<PerRowCase> {};

// The first step after Prepare finds the grid empty and refills every row.
TEST_P(RefilledRow, EveryRowOfAnEmptyFieldGetsItsShare)
{
    const PerRowCase& c = GetParam();
    RainParams params;
    params.rainAmount = c.rainAmount;
    sim.Prepare(30, c.width, params, 7);
    sim.Run(0);
    for (int r = 0; r < 30; ++r)
        ASSERT_EQ(DropsInRow(r), c.perRow) << "row " << r;
}

INSTANTIATE_TEST_SUITE_P(
    RainStep, RefilledRow,
    ::testing::Values(PerRowCase{{"Default500"}, 500, 5, 25}, PerRowCase{{"Narrow99"}, 99, 1, 0},
                      PerRowCase{{"Amount10At640"}, 640, 10, 64}, PerRowCase{{"Full"}, 40, 100, 40},
                      PerRowCase{{"NoRain"}, 500, 0, 0},
                      PerRowCase{{"AboveAFullRowIsAFullRow"}, 40, 250, 40}),
    CaseName());

TEST_F(RainStep, TheSameSeedAndIntervalsGiveTheSameRain)
{
    auto rainFor = [](std::uint32_t seed) {
        Showerwalk s;
        s.Prepare(120, 200, RainParams{}, seed);
        for (int ms : {20, 0, 1, 250, 20, 33})
            s.Run(ms);
        std::vector<std::uint8_t> cells;
        for (int r = 0; r < s.m_height; ++r)
            for (int c = 0; c < s.m_width; ++c)
                cells.push_back(s.m_grid.rowPtr[r][c].occupied);
        return cells;
    };
    EXPECT_EQ(rainFor(11), rainFor(11));
    EXPECT_NE(rainFor(11), rainFor(12));
}

} // namespace

namespace {

using RisingRain = FieldFixture;

// A negative fall (a negative interval, or a caller's negative rain speed) lifts drops
// into the band that is refilled. A full row's worth of new drops no longer fits there:
// the row takes what it has room for, and the step ends.
TEST_F(RisingRain, ARefilledRowTakesOnlyTheDropsItHasRoomFor)
{
    MakeField(10, 4, 2, 1);
    PlaceDrop(5, 0, 5.0);
    sim.m_params.rainAmount = 100; // 4 drops a row
    sim.m_params.rainSpeed = 0.5;
    DropLedger ledger;
    sim.m_ledger = &ledger;

    // Half a row up: the drop rises from y 5.0 into row 4 and, met there again by the
    // move, on to y 4.0; the band is rows 0 to 4 (5 + (int)-0.5), the drop's row in it.
    sim.AdvanceRain(-1);

    EXPECT_EQ(Picture(), (std::vector<std::string>{"####", "####", "####", "####", "####", "....",
                                                   "....", "....", "....", "...."}));
    EXPECT_DOUBLE_EQ(Cell(4, 0).y, 4.0);
    EXPECT_EQ(ledger.placed, 4 * 4 + 3);
}

// A fall that is not a number (a NaN rain speed set through the parameters) gives every
// drop a row that is not a number: such a drop lies nowhere in the field and has left it,
// so the field stays sound and rains again as soon as the fall is a number.
TEST_F(RisingRain, ADropWhoseNewRowIsNotANumberHasLeftTheField)
{
    MakeField(6, 4, 2, 1);
    sim.m_params.rainAmount = 50; // 2 drops a row
    DropLedger ledger;
    sim.m_ledger = &ledger;
    sim.AdvanceRain(1); // the empty field fills: 6 rows of 2
    ASSERT_EQ(DropsInGrid(), 12);

    sim.m_params.rainSpeed = std::numeric_limits<double>::quiet_NaN();
    sim.AdvanceRain(1);
    EXPECT_EQ(DropsInGrid(), 0) << "no drop may stay behind in row 0";
    EXPECT_EQ(ledger.leftField, 12);

    sim.m_params.rainSpeed = 1.0;
    sim.AdvanceRain(1);
    sim.AdvanceRain(1);
    EXPECT_EQ(DropsInGrid(), 12);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_FALSE(Cell(r, c).occupied && std::isnan(Cell(r, c).y)) << "cell (" << r << ", " << c << ")";
    EXPECT_EQ(ledger.placed, DropsInGrid() + ledger.leftField + ledger.merged + ledger.collected);
}

} // namespace
