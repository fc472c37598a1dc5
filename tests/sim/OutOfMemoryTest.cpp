#include "sim/Showerwalk.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <new>

namespace {

struct HugeView : NamedCase {
    int height;
    int width;
};

class OutOfMemory : public ::testing::TestWithParam<HugeView> {};

// A view the grid or the frame cannot be made for raises std::bad_alloc out of
// Initialize, starts no worker, and leaves a simulation that is sound to step and to
// destroy.
TEST_P(OutOfMemory, InitializeRaisesAndLeavesASoundSimulation)
{
    const HugeView& view = GetParam();
    Showerwalk sim;
    EXPECT_THROW(sim.Initialize(view.height, view.width, RainParams{}), std::bad_alloc);
    EXPECT_FALSE(sim.IsRunning());
    EXPECT_EQ(sim.m_width, 0);
    EXPECT_EQ(sim.m_height, 0);
    sim.BeginWalk(1.1);
    sim.Run(20);
    EXPECT_EQ(sim.m_hits, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Showerwalk, OutOfMemory,
    ::testing::Values(
        // 24-byte cells: over 4 GiB of grid, refused by the 32-bit rule
        HugeView{{"GridOver32Bits"}, 1, 200'000'000},
        HugeView{{"GridCountOverflowsInt"}, 100'000, 100'000},
        // The grid fits, but a frame row of 70,000 bytes does not fit the bitmap's stride
        HugeView{{"FrameRowTooWide"}, 2, 70'000}),
    CaseName());

} // namespace
