#include "platform/kernel/SimulatedClock.h"
#include "sim/Showerwalk.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <random>

namespace {

bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// A simulation stepped with Run and one stepped with RunHeadless, each on its own
// simulated clock, prepared alike.
struct Twins {
    Twins(int height, int width, std::uint32_t seed)
    {
        painted.UseClock(&paintedClock);
        headless.UseClock(&headlessClock);
        painted.Prepare(height, width, RainParams{}, seed);
        headless.Prepare(height, width, RainParams{}, seed);
        painted.m_ledger = &paintedLedger;
        headless.m_ledger = &headlessLedger;
    }

    void Step(int elapsedMs)
    {
        paintedClock.AdvanceMs(elapsedMs);
        headlessClock.AdvanceMs(elapsedMs);
        painted.Run(elapsedMs);
        headless.RunHeadless(elapsedMs);
    }

    ::testing::AssertionResult Same()
    {
        for (int r = 0; r < painted.m_height; ++r) {
            for (int c = 0; c < painted.m_width; ++c) {
                const RainBlob& a = painted.m_grid.rowPtr[r][c];
                const RainBlob& b = headless.m_grid.rowPtr[r][c];
                if (a.occupied != b.occupied || !SameBits(a.x, b.x) || !SameBits(a.y, b.y))
                    return ::testing::AssertionFailure() << "cell (" << r << ", " << c << ") differs";
            }
        }
        if (painted.m_hits != headless.m_hits || !SameBits(painted.m_personX, headless.m_personX)
            || painted.m_walking != headless.m_walking)
            return ::testing::AssertionFailure() << "person: " << painted.m_hits << " hits at "
                                                 << painted.m_personX << " against " << headless.m_hits
                                                 << " at " << headless.m_personX;
        if (paintedLedger.placed != headlessLedger.placed || paintedLedger.leftField != headlessLedger.leftField
            || paintedLedger.merged != headlessLedger.merged
            || paintedLedger.collected != headlessLedger.collected)
            return ::testing::AssertionFailure() << "the ledgers differ";
        const std::optional<WalkResult> a = painted.TakeWalkResult();
        const std::optional<WalkResult> b = headless.TakeWalkResult();
        if (a.has_value() != b.has_value())
            return ::testing::AssertionFailure() << "only one of them arrived";
        if (a) {
            ++arrivals;
            if (FormatResultLine(*a) != FormatResultLine(*b) || a->rainChanged != b->rainChanged)
                return ::testing::AssertionFailure()
                       << "\"" << FormatResultLine(*a) << "\" against \"" << FormatResultLine(*b) << "\"";
        }
        return ::testing::AssertionSuccess();
    }

    platform::SimulatedClock paintedClock;
    platform::SimulatedClock headlessClock;
    Showerwalk painted;
    Showerwalk headless;
    DropLedger paintedLedger;
    DropLedger headlessLedger;
    int arrivals = 0;
};

// Random fields, rain, walks and intervals: the step without the frame leaves every cell,
// count, random draw and result exactly as the painted step does.
TEST(HeadlessStep, LeavesEverythingAsTheStepThatPaints)
{
    int arrivals = 0;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        std::mt19937 pick(seed);
        const auto between = [&pick](int low, int high) { return std::uniform_int_distribution<int>(low, high)(pick); };
        const int width = between(1, 240);
        const int height = between(width * 17 / 100 + 1, 160);
        Twins twins(height, width, seed);
        for (int step = 0; step < 160; ++step) {
            const double rainSpeed = between(0, 10);
            const int rainAmount = between(0, 100);
            twins.painted.m_params.rainSpeed = rainSpeed;
            twins.headless.m_params.rainSpeed = rainSpeed;
            twins.painted.m_params.rainAmount = rainAmount;
            twins.headless.m_params.rainAmount = rainAmount;
            if (between(1, 20) == 1) {
                const double speed = between(-2, 60) * 0.5;
                twins.painted.BeginWalk(speed);
                twins.headless.BeginWalk(speed);
            }
            twins.Step(between(0, 40));
            ASSERT_TRUE(twins.Same()) << "seed " << seed << " step " << step;
        }
        arrivals += twins.arrivals;
    }
    EXPECT_GT(arrivals, 0) << "no walk finished: the results were never compared";
}

} // namespace
