#include "FieldFixture.h"
#include "support/CaseName.h"

#include <cmath>
#include <limits>

namespace {

using PersonStep = FieldFixture;

// 10 rows by 12 columns, every cell holding a drop; the person 4 rows tall (top row 6)
// and 2 columns wide.
class FullField : public FieldFixture {
protected:
    void SetUp() override
    {
        MakeField(10, 12, 4, 2);
        FillEveryCell();
    }
};

TEST_F(FullField, CollectsTheColumnsLeftBehindAndTheBody)
{
    // From x = 1 to x = 4 while the rain falls 2 rows: the left edge leaves columns 1, 2
    // and 3 behind, after 0, 1/3 and 2/3 of the step. A drop there counts from 2 rows,
    // 1.33 rows and 0.67 rows below the top row; the body then covers columns 4 and 5.
    WalkFrom(1.0, 3.0, 2.0);

    EXPECT_FALSE(sim.AdvancePerson(1));

    EXPECT_EQ(sim.m_hits, 2 + 3 + 4 + 8);
    EXPECT_EQ(sim.m_personX, 4.0);
    EXPECT_EQ(Picture(), (std::vector<std::string>{
                             "############",
                             "############",
                             "############",
                             "############",
                             "############",
                             "############",
                             "###...######",
                             "##....######",
                             "#.....######",
                             "#.....######",
                         }));
}

TEST_F(FullField, WithoutCrossingAColumnBoundaryOnlyTheBodyCollects)
{
    WalkFrom(1.2, 0.5, 2.0);
    sim.AdvancePerson(1);
    EXPECT_EQ(sim.m_hits, 8);
    EXPECT_EQ(Picture()[6], "#..#########");
    EXPECT_DOUBLE_EQ(sim.m_personX, 1.7);
}

TEST_F(FullField, EnteringFromTheLeftCollectsOnlyWhatIsInsideTheField)
{
    WalkFrom(-2.0, 0.5, 0.0); // to -1.5: the body reaches into column 0
    sim.AdvancePerson(1);
    EXPECT_EQ(sim.m_hits, 4);
    EXPECT_EQ(Picture()[9], ".###########");

    sim.m_params.personSpeed = 2.5; // to 1.0: column 0 left behind, the body on 1 and 2
    sim.AdvancePerson(1);
    EXPECT_EQ(Picture()[9], "...#########");
    EXPECT_EQ(sim.m_hits, 4 + 8);
}

TEST_F(FullField, AtTheRightEdgeTheBodyIsClippedAndArrivalIsReported)
{
    WalkFrom(10.5, 0.5, 0.0); // to 11.0: body column 11 only
    EXPECT_FALSE(sim.AdvancePerson(1));
    EXPECT_EQ(sim.m_hits, 4 + 4);

    sim.BeginWalk(0.5, 11.5);
    EXPECT_TRUE(sim.AdvancePerson(1)); // left edge at 12 = the finish
}

TEST_F(FullField, AVeryFastPersonSweepsTheWholeFieldInOneStepAndArrives)
{
    WalkFrom(sim.m_startX, 1000.0, 3.0);
    EXPECT_TRUE(sim.AdvancePerson(1));
    // Every column is left behind, column k counted from row (int)(9 - k * 0.003): the
    // bottom row where the left edge started, rows 8 and 9 from the next column on. The
    // body lies beyond the right edge.
    EXPECT_EQ(sim.m_hits, 1 + 11 * 2);
    EXPECT_EQ(Picture()[8], "#...........");
    EXPECT_EQ(Picture()[9], "............");
    EXPECT_EQ(DropsInRow(7), 12);
}

TEST_F(FullField, NoWalkNoCollection)
{
    // Walking, this would take the person from its start to column 98 and collect.
    sim.m_params.personSpeed = 5.0;
    EXPECT_FALSE(sim.AdvancePerson(20));
    EXPECT_EQ(sim.m_hits, 0);
    EXPECT_EQ(sim.m_personX, sim.m_startX);
    EXPECT_EQ(DropsInGrid(), 120);
}

struct SpeedCase : NamedCase {
    double speed;
};

class SpeedThatNeverArrives : public FullField, public ::testing::WithParamInterface<SpeedCase> {};

// Standing still or walking left, the person stays outside the field on the left.
TEST_P(SpeedThatNeverArrives, CollectsNothingAndProducesNoLine)
{
    sim.BeginWalk(GetParam().speed);
    for (int ms : {20, 1, 250, 20, 0, 20})
        sim.Run(ms);
    EXPECT_EQ(sim.m_hits, 0);
    EXPECT_TRUE(sim.m_walking);
    EXPECT_LE(sim.m_personX, sim.m_startX);
    EXPECT_EQ(sim.TakeResult(), "");
}

INSTANTIATE_TEST_SUITE_P(
    PersonStep, SpeedThatNeverArrives,
    ::testing::Values(SpeedCase{{"Zero"}, 0.0}, SpeedCase{{"Negative"}, -3.0},
                      SpeedCase{{"NaN"}, std::numeric_limits<double>::quiet_NaN()},
                      SpeedCase{{"MinusInfinity"}, -std::numeric_limits<double>::infinity()},
                      SpeedCase{{"HugeNegative"}, -1e308}),
    CaseName());

TEST_F(FullField, ANaNSpeedNeverMovesThePerson)
{
    sim.BeginWalk(std::nan(""));
    sim.Run(20);
    EXPECT_EQ(sim.m_personX, sim.m_startX);
}

class SpeedThatCrossesAtOnce : public FullField, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedThatCrossesAtOnce, ArrivesInOneStepWithACount)
{
    sim.BeginWalk(GetParam().speed);
    sim.Run(20);
    EXPECT_FALSE(sim.m_walking);
    EXPECT_GE(sim.m_hits, 0);
    const std::string line = sim.TakeResult();
    EXPECT_NE(line.find(" m/s: " + std::to_string(sim.m_hits) + " rain hits, "), std::string::npos)
        << line;
}

INSTANTIATE_TEST_SUITE_P(
    PersonStep, SpeedThatCrossesAtOnce,
    ::testing::Values(SpeedCase{{"Huge"}, 1e308},
                      SpeedCase{{"Infinity"}, std::numeric_limits<double>::infinity()},
                      SpeedCase{{"Fast"}, 1e6}),
    CaseName());

TEST_F(FullField, AnInfiniteSpeedOverAZeroIntervalStandsStill)
{
    sim.BeginWalk(std::numeric_limits<double>::infinity());
    sim.AdvancePerson(0);
    EXPECT_EQ(sim.m_personX, sim.m_startX);
    EXPECT_EQ(sim.m_hits, 0);
}

TEST_F(FullField, RainRisingOverAStepNeverReachesAboveTheTopRow)
{
    // A negative fall (a caller's negative rain speed) puts the first counted row above
    // the grid; the sweep starts at row 0 instead of outside the grid.
    WalkFrom(0.0, 2.0, -50.0);
    sim.AdvancePerson(1);
    EXPECT_EQ(sim.m_hits, 10 + 10 + 8);
}

// Paints nothing, but moves the rain-speed slider when the rain's move reaches its first
// row: a write of the dialog's thread in the middle of a step.
struct SliderMovingPainter {
    Showerwalk* sim;
    double newRainSpeed;
    bool* moved;

    void Row(int, unsigned char) const
    {
        if (!*moved)
            sim->m_params.rainSpeed = newRainSpeed;
        *moved = true;
    }
    void Cell(int, int, unsigned char) const {}
    void Span(int, int, int, unsigned char) const {}
};

// The sweep reckons with the fall the rain fell in the same step: a slider move during
// the step takes effect in the next one. (Read again, the new 6 pixels would have the
// sweep count from 6 rows below the top: 2 + 8 drops.)
TEST_F(FullField, TheSweepUsesTheFallTheRainFellWhenTheSliderMovesMidStep)
{
    WalkFrom(1.0, 3.0, 2.0);
    bool moved = false;
    sim.Step(1, SliderMovingPainter{&sim, 6.0, &moved});
    ASSERT_TRUE(moved);
    EXPECT_EQ(sim.m_params.rainSpeed, 6.0);
    // As in CollectsTheColumnsLeftBehindAndTheBody: the rain fell 2 rows.
    EXPECT_EQ(sim.m_hits, 2 + 3 + 4 + 8);
}

} // namespace
