#include "platform/kernel/SimulatedClock.h"
#include "sim/Showerwalk.h"
#include "support/CaseName.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {

// A walk on the dialog's view, timed by a simulated clock that the steps advance.
class SimulatedWalk : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim.UseClock(&clock);
        sim.Prepare(273, 600, RainParams{}, 77);
    }

    // Steps of stepMs until the walk ends, at most limit steps; the slider moves (if any)
    // come from change(step).
    template <class Change>
    std::optional<WalkResult> WalkAt(double speed, int stepMs, Change change, int limit = 2000)
    {
        sim.BeginWalk(speed);
        for (int step = 0; step < limit && sim.IsWalking(); ++step) {
            change(step);
            clock.AdvanceMs(stepMs);
            sim.RunHeadless(stepMs);
        }
        return sim.TakeWalkResult();
    }
    std::optional<WalkResult> WalkAt(double speed, int stepMs)
    {
        return WalkAt(speed, stepMs, [](int) {});
    }

    platform::SimulatedClock clock;
    Showerwalk sim;
};

TEST_F(SimulatedWalk, TheResultHoldsTheWalkAndWhatReproducesIt)
{
    sim.m_params.rainSpeed = 6.0;
    sim.m_params.rainAmount = 8;
    const std::optional<WalkResult> walk = WalkAt(5.0, 20);
    ASSERT_TRUE(walk.has_value());
    EXPECT_EQ(walk->speed, 5.0);
    EXPECT_GT(walk->hits, 0);
    EXPECT_EQ(walk->rainSpeed, 6.0);
    EXPECT_EQ(walk->rainAmount, 8);
    EXPECT_FALSE(walk->rainChanged);
    EXPECT_EQ(walk->width, 600);
    EXPECT_EQ(walk->height, 273);
    EXPECT_EQ(walk->seed, 77u);
    // 600 + 25 pixels to cover at 5 m/s, 6 pixels a step of 20 ms: 105 steps, 2100 ms.
    EXPECT_DOUBLE_EQ(walk->seconds, 2.1) << "simulated seconds, whatever the real time was";
    EXPECT_EQ(sim.TakeWalkResult(), std::nullopt) << "a walk is handed over once";
}

TEST_F(SimulatedWalk, TheLineAndTheNumbersAreOneHandOver)
{
    const std::optional<WalkResult> walk = WalkAt(10.0, 10);
    ASSERT_TRUE(walk.has_value());
    EXPECT_EQ(sim.TakeResult(), "") << "taking the numbers took the line too";

    sim.BeginWalk(10.0);
    while (sim.IsWalking()) {
        clock.AdvanceMs(10);
        sim.RunHeadless(10);
    }
    const std::string line = sim.TakeResult();
    EXPECT_EQ(line.rfind("10.0 m/s: ", 0), 0u) << line;
    EXPECT_EQ(sim.TakeWalkResult(), std::nullopt) << "taking the line took the numbers too";
}

struct RainChangeCase : NamedCase {
    int atStep;        // the step before which the slider moves; -1: never
    double rainSpeed;  // what it moves to
    int rainAmount;
    bool changed;
};

class RainChange : public SimulatedWalk, public ::testing::WithParamInterface<RainChangeCase> {};

TEST_P(RainChange, TheResultSaysWhetherTheRainStayedTheSame)
{
    const RainChangeCase& c = GetParam();
    const std::optional<WalkResult> walk = WalkAt(5.0, 20, [&](int step) {
        if (step == c.atStep) {
            sim.m_params.rainSpeed = c.rainSpeed;
            sim.m_params.rainAmount = c.rainAmount;
        }
    });
    ASSERT_TRUE(walk.has_value());
    EXPECT_EQ(walk->rainChanged, c.changed);
    EXPECT_EQ(walk->rainAmount, c.rainAmount) << "the last step's rain";
}

INSTANTIATE_TEST_SUITE_P(
    SimulatedWalk, RainChange,
    ::testing::Values(RainChangeCase{{"NoMove"}, -1, 4.5, 5, false},
                      RainChangeCase{{"SameValuesWrittenAgain"}, 30, 4.5, 5, false},
                      RainChangeCase{{"SpeedMovedMidWalk"}, 30, 7.0, 5, true},
                      RainChangeCase{{"AmountMovedMidWalk"}, 30, 4.5, 9, true},
                      RainChangeCase{{"MovedBeforeTheFirstStep"}, 0, 3.0, 2, false},
                      RainChangeCase{{"MovedBeforeTheLastStep"}, 104, 3.0, 5, true}),
    CaseName());

TEST_F(SimulatedWalk, ANanRainHeldThroughoutIsNoChange)
{
    sim.m_params.rainSpeed = std::numeric_limits<double>::quiet_NaN();
    const std::optional<WalkResult> walk = WalkAt(5.0, 20);
    ASSERT_TRUE(walk.has_value());
    EXPECT_TRUE(std::isnan(walk->rainSpeed));
    EXPECT_FALSE(walk->rainChanged);
}

TEST_F(SimulatedWalk, ARestartForgetsTheInterruptedWalksRain)
{
    sim.BeginWalk(5.0);
    sim.RunHeadless(20);
    sim.m_params.rainSpeed = 8.0;
    sim.RunHeadless(20);
    const std::optional<WalkResult> walk = WalkAt(5.0, 20);
    ASSERT_TRUE(walk.has_value());
    EXPECT_FALSE(walk->rainChanged);
    EXPECT_EQ(walk->rainSpeed, 8.0);
}

TEST(WalkClock, WithoutItsOwnClockTheTimerReadsTheProcesssClock)
{
    platform::SimulatedClock own;
    VirtualClock process;
    Showerwalk sim;
    sim.UseClock(&own);
    sim.UseClock(nullptr);
    sim.Prepare(40, 50, RainParams{}, 1);
    sim.BeginWalk(1e6);
    process.AdvanceMs(1500);
    own.AdvanceMs(9000);
    sim.RunHeadless(10);
    const std::optional<WalkResult> walk = sim.TakeWalkResult();
    ASSERT_TRUE(walk.has_value());
    EXPECT_DOUBLE_EQ(walk->seconds, 1.5);
}

TEST(WalkClock, AClockWithoutACounterGivesMinusOneSeconds)
{
    platform::SimulatedClock none(0);
    Showerwalk sim;
    sim.UseClock(&none);
    sim.Prepare(40, 50, RainParams{}, 1);
    sim.BeginWalk(1e6);
    none.AdvanceMs(100);
    sim.RunHeadless(10);
    const std::optional<WalkResult> walk = sim.TakeWalkResult();
    ASSERT_TRUE(walk.has_value());
    EXPECT_EQ(walk->seconds, -1.0);
    EXPECT_EQ(FormatResultLine(*walk).substr(FormatResultLine(*walk).size() - 8), "-1.0 sec");
}

struct LineCase : NamedCase {
    double speed;
    int hits;
    double seconds;
    const char* line;
};

class ResultLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ResultLine, IsFormattedFromTheNumbers)
{
    const LineCase& c = GetParam();
    WalkResult walk;
    walk.speed = c.speed;
    walk.hits = c.hits;
    walk.seconds = c.seconds;
    EXPECT_EQ(FormatResultLine(walk), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    WalkResult, ResultLine,
    ::testing::Values(LineCase{{"Typical"}, 1.1, 229, 9.4729, "1.1 m/s: 229 rain hits, 9.5 sec"},
                      LineCase{{"NoCounter"}, 10.0, 0, -1.0, "10.0 m/s: 0 rain hits, -1.0 sec"},
                      LineCase{{"HalfRoundsToEven"}, 0.25, 3, 0.75, "0.2 m/s: 3 rain hits, 0.8 sec"},
                      LineCase{{"NegativeSpeed"}, -2.0, 7, 1.0, "-2.0 m/s: 7 rain hits, 1.0 sec"}),
    CaseName());

} // namespace
