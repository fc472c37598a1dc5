#include "sim/Showerwalk.h"

#include <gtest/gtest.h>

#include <random>

namespace {

std::int64_t DropsIn(const Showerwalk& sim)
{
    std::int64_t count = 0;
    for (int r = 0; r < sim.m_height; ++r)
        for (int c = 0; c < sim.m_width; ++c)
            count += sim.m_grid.rowPtr[r][c].occupied;
    return count;
}

// Every drop the refill placed is, at the end of every step, in the grid, or has left
// through the bottom, or has merged into another, or was collected: exactly once.
// Random fields, rain, walks, restarts and intervals, from fixed seeds.
TEST(DropLedger, EveryDropIsAccountedForExactlyOnce)
{
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        std::mt19937 random(seed);
        auto pick = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        const int width = pick(1, 300);
        const int height = pick(1, 200);
        RainParams params;
        params.sceneWidth = width * 1.7 / height + 0.01; // the person fits the height
        Showerwalk sim;
        sim.Prepare(height, width, params, seed);
        DropLedger ledger;
        sim.m_ledger = &ledger;

        int hitsCounted = 0; // walk counts, summed over the walks as they restart
        for (int step = 0; step < 400; ++step) {
            sim.m_params.rainSpeed = pick(0, 10);
            sim.m_params.rainAmount = pick(0, 100);
            if (pick(0, 40) == 0) {
                hitsCounted += sim.m_hits;
                sim.BeginWalk(pick(-2, 60) * 0.5);
            }
            static constexpr int kIntervals[] = {0, 1, 20, 250};
            sim.Run(kIntervals[pick(0, 3)]);

            ASSERT_EQ(ledger.placed, DropsIn(sim) + ledger.leftField + ledger.merged + ledger.collected)
                << "seed " << seed << " step " << step;
            ASSERT_EQ(ledger.collected, hitsCounted + sim.m_hits) << "seed " << seed << " step " << step;
        }
        EXPECT_GT(ledger.placed, 0) << "seed " << seed;
    }
}

} // namespace
