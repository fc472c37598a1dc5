// The windy rows' move against the grid's on small fields laid out by hand, for the meetings
// a settled field seldom makes: two runs of one pixel row (drops of two exact y in one row
// of pixels) whose drops drift into one cell, an entering drop onto a drop that landed, and
// two entering drops onto one cell. After each step the same counts, the same entering
// drops in the same order, and the same field to the bit.
#include "support/CaseName.h"

#include "sim/DriftingRows.h"
#include "sim/FramePainting.h"
#include "sim/RainField.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace {

bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

struct MeetingCase {
    const char* name;
    friend void PrintTo(const MeetingCase& c, std::ostream* os) { *os << c.name; }
    int height;
    int width;
    double fallPx;  // a step's fall and drift, pixels
    double driftPx;
    std::vector<DriftingRows::Drop> drops; // one a cell
};

const MeetingCase kMeetings[] = {
    // Row 2 holds y 2.25 and 2.75; both fall into row 3 and drift into column 4. The grid
    // visits row 2 from the right, so the drop from 3.9 is written last and remains.
    {"TwoRunsMeetWindRight", 10, 20, 1.0, 0.5, {{3.9, 2.25}, {4.1, 2.75}, {7.0, 2.75}, {6.6, 2.25}}},
    // Mirrored: visited from the left, the drop from 4.1 remains.
    {"TwoRunsMeetWindLeft", 10, 20, 1.0, -0.5, {{4.1, 2.25}, {3.9, 2.75}, {12.0, 2.75}, {13.4, 2.25}}},
    // Row 1: the drop from 0.25 lands at 2.75 and one of the other run leaves at 12.25 and
    // enters at 2.25, in the same cell, over it. Row 3: two leaving drops enter into one
    // cell, the one the grid writes last remains.
    {"EnteringMeetsWindRight", 6, 10, 1.0, 2.5, {{0.25, 1.0}, {9.75, 1.5}, {8.6, 3.0}, {9.4, 3.0}, {5.0, 3.0}}},
    {"EnteringMeetsWindLeft", 6, 10, 1.0, -2.5, {{9.75, 1.0}, {0.25, 1.5}, {0.6, 3.0}, {1.4, 3.0}, {5.0, 3.0}}},
    // More than a width a step: every drop leaves and enters, many of them into one cell.
    {"EnteringBeyondWidth", 5, 7, 0.5, 15.3, {{0.1, 0.0}, {1.9, 0.0}, {3.5, 0.5}, {6.2, 1.0}, {2.0, 1.25}}},
};

class DriftingRowsMeetings : public ::testing::TestWithParam<MeetingCase> {};

TEST_P(DriftingRowsMeetings, AreSettledAsTheGridSettlesThem)
{
    const MeetingCase& c = GetParam();
    CTypedMatrix<RainBlob> cells;
    cells.Resize(c.height, c.width);
    OccupancyMap occupancy;
    std::vector<EnteringDrop> gridEntering;
    RainField grid(cells, occupancy, c.height, c.width, gridEntering);
    grid.Clear();
    for (const DriftingRows::Drop& drop : c.drops)
        grid.Put(static_cast<int>(drop.y), static_cast<int>(drop.x), RainBlob{1, drop.x, drop.y});
    DriftingRows rows;
    rows.Reset(c.height, c.width);
    std::vector<DriftingRows::Drop> drops = c.drops;
    rows.Load(drops);

    // A step of 1 ms at 1 px/mm: the speeds are the fall and the drift in pixels. No rain
    // is added (amount 0), so the grid's refill draws nothing.
    const StepInputs inputs{1, c.fallPx, 0, c.driftPx, false};
    std::mt19937 random(1);
    for (int step = 0; step < 3; ++step) {
        const RainStepCounts expected = grid.Advance(inputs, 1.0, random, NoPainting{});
        std::vector<EnteringDrop> entering;
        const RainStepCounts counts = rows.Move(c.fallPx, c.driftPx, 0, entering);
        EXPECT_EQ(counts.left, expected.left) << "step " << step;
        EXPECT_EQ(counts.merged, expected.merged) << "step " << step;
        EXPECT_EQ(counts.placed, expected.placed) << "step " << step;
        ASSERT_EQ(entering.size(), gridEntering.size()) << "step " << step;
        for (std::size_t k = 0; k < entering.size(); ++k) {
            EXPECT_TRUE(SameBits(entering[k].entered.x, gridEntering[k].entered.x)
                        && SameBits(entering[k].entered.y, gridEntering[k].entered.y)
                        && SameBits(entering[k].exitX, gridEntering[k].exitX))
                << "step " << step << ", entering drop " << k;
        }
        std::int64_t held = 0;
        rows.ForEachDrop([&](int r, int col, double x, double y) {
            const RainBlob& cell = cells.rowPtr[r][col];
            EXPECT_TRUE(cell.occupied && SameBits(cell.x, x) && SameBits(cell.y, y))
                << "step " << step << ": rows hold (" << x << ", " << y << "), the grid's cell (" << r << ", " << col
                << ") " << (cell.occupied ? "another drop" : "nothing");
            ++held;
        });
        std::int64_t gridHeld = 0;
        for (int r = 0; r < c.height; ++r)
            for (int col = 0; col < c.width; ++col)
                gridHeld += cells.rowPtr[r][col].occupied;
        EXPECT_EQ(held, gridHeld) << "step " << step;
        EXPECT_GT(gridHeld + expected.left, 0) << "the fixture holds no drop";
    }
}

INSTANTIATE_TEST_SUITE_P(Drifting, DriftingRowsMeetings, ::testing::ValuesIn(kMeetings), CaseName());

} // namespace
