#include "platform/kernel/SimulatedClock.h"
#include "sim/Showerwalk.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>

namespace {

// Crossings whose every number is pinned: for a fixed seed, view, rain and schedule of
// intervals, the hits, the line and the drops the refill placed. The comparison with the
// reference step shows that the step does what the algorithm says; these show, by a
// number, that an accidental change has changed what it gives. A change that is meant to
// change them (another generator, another refill) updates them here, on purpose.
struct KnownCrossing : NamedCase {
    int width;
    int height;
    std::uint32_t seed;
    double rainSpeed;  // m/s
    int rainAmount;    // percent
    double walkSpeed;  // m/s
    int hits;
    const char* line;
    std::int64_t placed; // by the refill, from Prepare to the arrival
};

// The intervals of the worker's steps, ms, repeated: mostly the 20 ms of its cycle, with
// the odd late or early wake-up.
constexpr std::array<int, 8> kSchedule{20, 20, 19, 21, 20, 40, 0, 20};
// Steps of rain before the walk starts, so that it crosses a field in its steady state.
constexpr int kWarmUpSteps = 40;

class Crossing : public ::testing::TestWithParam<KnownCrossing> {};

TEST_P(Crossing, GivesItsPinnedCountAndLine)
{
    const KnownCrossing& c = GetParam();
    platform::SimulatedClock clock;
    Showerwalk sim;
    DropLedger ledger;
    sim.UseClock(&clock);
    RainParams params;
    params.rainSpeed = c.rainSpeed;
    params.rainAmount = c.rainAmount;
    sim.Prepare(c.height, c.width, params, c.seed);
    sim.m_ledger = &ledger;

    std::size_t next = 0;
    const auto step = [&] {
        const int ms = kSchedule[next++ % kSchedule.size()];
        clock.AdvanceMs(ms);
        sim.Run(ms);
    };
    for (int i = 0; i < kWarmUpSteps; ++i)
        step();
    sim.BeginWalk(c.walkSpeed);
    for (int i = 0; i < 5000 && sim.IsWalking(); ++i)
        step();

    const std::optional<WalkResult> walk = sim.TakeWalkResult();
    ASSERT_TRUE(walk.has_value()) << "the walk never arrived";
    EXPECT_EQ(walk->hits, c.hits);
    EXPECT_EQ(FormatResultLine(*walk), c.line);
    EXPECT_EQ(ledger.placed, c.placed);
}

INSTANTIATE_TEST_SUITE_P(
    Showerwalk, Crossing,
    ::testing::Values(KnownCrossing{{"DialogViewDefaultRainBrisk"}, 600, 273, 2024, 4.5, 5, 5.0, 3507,
                                    "5.0 m/s: 3507 rain hits, 2.1 sec", 29790},
                      KnownCrossing{{"DialogViewHeavyRainSteady"}, 600, 273, 7, 9.0, 10, 3.0, 9566,
                                    "3.0 m/s: 9566 rain hits, 3.5 sec", 148020},
                      KnownCrossing{{"SmallViewLightRainFast"}, 120, 60, 99, 2.0, 3, 10.0, 68,
                                    "10.0 m/s: 68 rain hits, 1.1 sec", 249}),
    CaseName());

} // namespace
