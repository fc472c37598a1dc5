#include "FieldFixture.h"
#include "sim/CMatrix.h"
#include "sim/OccupancyMap.h"
#include "sim/Showerwalk.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Widths around the 64-cell words: one cell, a word less one, one word, a word and one,
// two words and two, the dialog's.
class OccupancyOfWidth : public ::testing::TestWithParam<int> {};

TEST_P(OccupancyOfWidth, IsBuiltFromTheCellsAndNoticesAnyCellThatDiffers)
{
    const int width = GetParam();
    constexpr int kHeight = 5;
    CTypedMatrix<RainBlob> grid;
    grid.Resize(kHeight, width);
    std::mt19937 random(static_cast<std::uint32_t>(width));
    for (int r = 1; r < kHeight; ++r) // row 0 empty: the first occupied row is 1
        for (int c = 0; c < width; ++c)
            grid.rowPtr[r][c].occupied = random() % 3 == 0 || c == width - 1;

    OccupancyMap map;
    map.Reset(kHeight, width);
    EXPECT_EQ(map.FirstOccupiedRow(), kHeight) << "a reset map holds no drop";
    map.Rebuild(grid.rowPtr);
    EXPECT_TRUE(map.Agrees(grid.rowPtr));
    EXPECT_EQ(map.FirstOccupiedRow(), 1);
    int drops = 0;
    for (int r = 0; r < kHeight; ++r)
        for (int c = 0; c < width; ++c)
            drops += grid.rowPtr[r][c].occupied;
    int bits = 0;
    for (int r = 0; r < kHeight; ++r)
        bits += occupancy::Count(map.RowWords(r), map.WordsPerRow());
    EXPECT_EQ(bits, drops);

    // The last column lies in the row's last, partial word; the first in its first.
    for (const int column : {width - 1, 0}) {
        grid.rowPtr[3][column].occupied ^= 1;
        EXPECT_FALSE(map.Agrees(grid.rowPtr)) << "column " << column;
        grid.rowPtr[3][column].occupied ^= 1;
    }
    EXPECT_TRUE(map.Agrees(grid.rowPtr));
}

INSTANTIATE_TEST_SUITE_P(Widths, OccupancyOfWidth, ::testing::Values(1, 63, 64, 65, 130, 600));

// The step keeps the map equal to the cells through the move, merges, the refill, the rain
// entering from the side and the person's collection, with and without wind and in rain
// that rises; and a drop laid out between steps is moved like any other.
class OccupancyThroughSteps : public FieldFixture, public ::testing::WithParamInterface<double> {};

TEST_P(OccupancyThroughSteps, StaysTheCellsFlags)
{
    RainParams params;
    params.rainAmount = 20;
    params.windSpeed = GetParam();
    sim.Prepare(40, 130, params, 7);
    sim.BeginWalk(3.0);
    for (int step = 0; step < 60; ++step) {
        sim.m_params.rainSpeed = step % 20 == 19 ? -2.0 : 6.0;
        sim.RunHeadless(20);
        ASSERT_TRUE(sim.OccupancyAgrees()) << "step " << step;
        if (!sim.IsWalking())
            sim.BeginWalk(3.0);
    }
}

TEST_F(OccupancyThroughSteps, MovesADropWrittenBetweenSteps)
{
    MakeField(10, 70, 2, 1);
    sim.RunHeadless(1); // the map is built, of an empty field
    PlaceDrop(2, 66, 2.0); // in the last, partial word of its row
    sim.m_params.rainSpeed = 3.0;
    sim.RunHeadless(1);
    EXPECT_FALSE(sim.m_grid.rowPtr[2][66].occupied);
    EXPECT_TRUE(sim.m_grid.rowPtr[5][66].occupied);
    EXPECT_TRUE(sim.OccupancyAgrees());
}

INSTANTIATE_TEST_SUITE_P(Winds, OccupancyThroughSteps, ::testing::Values(0.0, 2.5, -4.0));

} // namespace
