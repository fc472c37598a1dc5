#include "FieldFixture.h"
#include "support/CaseName.h"
#include "support/VirtualClock.h"

#include <clocale>
#include <limits>
#include <cstdio>
#include <regex>
#include <thread>

namespace {

struct GeometryCase : NamedCase {
    int width;
    int height;
    double pxPerMm;
    int personHeightPx;
    int personWidthPx;
};

class Geometry : public ::testing::TestWithParam<GeometryCase> {};

// The scale comes from the view's width alone. 500 x 1.7 is exactly 850 in double
// precision; carried wider it would come out just under and give 84.
TEST_P(Geometry, ThePersonIsScaledFromTheViewWidth)
{
    const GeometryCase& c = GetParam();
    Showerwalk sim;
    sim.Prepare(c.height, c.width, RainParams{}, 1);
    EXPECT_DOUBLE_EQ(sim.m_pxPerMm, c.pxPerMm);
    EXPECT_EQ(sim.m_params.personHeightPx, c.personHeightPx);
    EXPECT_EQ(sim.m_params.personWidthPx, c.personWidthPx);
    EXPECT_EQ(sim.m_startX, -c.personWidthPx);
    EXPECT_EQ(sim.m_personX, -c.personWidthPx);
    EXPECT_EQ(sim.m_finishX, c.width);
    EXPECT_EQ(sim.m_grid.rows, c.height);
    EXPECT_EQ(sim.m_grid.cols, c.width);
    EXPECT_EQ(sim.m_frame.Width(), c.width);
    EXPECT_EQ(sim.m_frame.Height(), c.height);
    EXPECT_FALSE(sim.m_walking);
    EXPECT_EQ(sim.m_hits, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Showerwalk, Geometry,
    ::testing::Values(GeometryCase{{"Default500"}, 500, 190, 0.05, 85, 21},
                      GeometryCase{{"Wide1920"}, 1920, 1080, 0.192, 326, 81},
                      GeometryCase{{"Narrow100"}, 100, 20, 0.01, 17, 4},
                      GeometryCase{{"Tiny3"}, 3, 1, 0.0003, 0, 0}),
    CaseName());

struct ScaleCase : NamedCase {
    double sceneWidth;   // metres
    double personHeight; // metres
    int personHeightPx;
};

class UnusualScale : public ::testing::TestWithParam<ScaleCase> {};

// A scale the dialog never makes (a scene of no width, a negative one, a height that is
// not a number) sizes the person by the saturating conversion the step uses: the nearest
// end of the int range, or 0 for no number. The simulation then steps and walks soundly.
TEST_P(UnusualScale, ThePersonsSizeSaturatesAndTheWalkIsSound)
{
    const ScaleCase& c = GetParam();
    RainParams params;
    params.sceneWidth = c.sceneWidth;
    params.personHeight = c.personHeight;
    Showerwalk sim;
    sim.Prepare(30, 60, params, 1);
    EXPECT_EQ(sim.m_params.personHeightPx, c.personHeightPx);
    EXPECT_EQ(sim.m_params.personWidthPx, c.personHeightPx / 4);
    EXPECT_EQ(sim.m_startX, -(c.personHeightPx / 4));

    sim.BeginWalk(1.1);
    for (int step = 0; step < 5; ++step)
        sim.Run(20);
    EXPECT_GE(sim.m_hits, 0);
    EXPECT_LE(sim.m_hits, 60 * 30 * 5);
}

INSTANTIATE_TEST_SUITE_P(
    Showerwalk, UnusualScale,
    ::testing::Values(ScaleCase{{"SceneOfNoWidth"}, 0.0, 1.7, std::numeric_limits<int>::max()},
                      ScaleCase{{"SceneOfNegativeNoWidth"}, -0.0, 1.7, std::numeric_limits<int>::min()},
                      ScaleCase{{"PersonOfNoNumber"}, 10.0, std::numeric_limits<double>::quiet_NaN(), 0},
                      ScaleCase{{"PersonTallerThanInt"}, 1e-300, 1.0, std::numeric_limits<int>::max()}),
    CaseName());

TEST(Showerwalk, PrepareGivesEveryCellItsOwnPositionAndNoDrop)
{
    Showerwalk sim;
    sim.Prepare(4, 6, RainParams{}, 1);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 6; ++c) {
            const RainBlob& cell = sim.m_grid.rowPtr[r][c];
            EXPECT_EQ(cell.occupied, 0);
            EXPECT_EQ(cell.x, c);
            EXPECT_EQ(cell.y, r);
        }
    }
}

TEST(Showerwalk, ConstructionHoldsTheDefaults)
{
    const Showerwalk sim;
    EXPECT_EQ(sim.m_params.sceneWidth, 10.0);
    EXPECT_EQ(sim.m_params.rainSpeed, 4.5);
    EXPECT_EQ(sim.m_params.rainAmount, 5);
    EXPECT_EQ(sim.m_params.personSpeed, 10.0);
    EXPECT_EQ(sim.m_params.personHeight, 1.7);
    EXPECT_EQ(sim.m_params.personHeightPx, 40);
    EXPECT_EQ(sim.m_params.personWidthPx, 10);
    EXPECT_EQ(sim.m_params.periodMs, 10);
    EXPECT_EQ(sim.m_grid.data, nullptr);
    EXPECT_EQ(sim.m_frame.block, nullptr);
    EXPECT_EQ(sim.m_walkTimer.frequency, 0);
    EXPECT_FALSE(sim.IsRunning());
}

class Walk : public FieldFixture {
protected:
    void SetUp() override
    {
        MakeField(10, 12, 4, 2);
        FillEveryCell();
    }
    // Steps of 1 ms until the walk ends, at most limit steps.
    void WalkToTheEnd(int limit = 1000)
    {
        for (int i = 0; i < limit && sim.m_walking; ++i)
            sim.Run(1);
    }
};

TEST_F(Walk, BeginWalkPlacesThePersonOutsideTheLeftEdgeAndClearsTheCount)
{
    sim.BeginWalk(2.0);
    for (int i = 0; i < 4; ++i)
        sim.Run(1);
    ASSERT_GT(sim.m_hits, 0);
    ASSERT_GT(sim.m_personX, sim.m_startX);
    sim.BeginWalk(2.5);
    EXPECT_EQ(sim.m_params.personSpeed, 2.5);
    EXPECT_EQ(sim.m_personX, sim.m_startX);
    EXPECT_EQ(sim.m_hits, 0);
    EXPECT_TRUE(sim.m_walking);
    EXPECT_NE(sim.m_walkTimer.frequency, 0);
}

TEST_F(Walk, ArrivalHandsOverOneLineOnce)
{
    VirtualClock clock;
    sim.m_params.rainSpeed = 0.0;
    sim.BeginWalk(2.0);
    clock.AdvanceMs(9460);
    WalkToTheEnd();
    EXPECT_FALSE(sim.m_walking);
    EXPECT_EQ(sim.m_hits, 4 * 12);
    EXPECT_EQ(sim.TakeResult(), "2.0 m/s: 48 rain hits, 9.5 sec");
    EXPECT_EQ(sim.TakeResult(), "");
}

TEST_F(Walk, WithoutACounterTheSecondsAreMinusOne)
{
    VirtualClock noCounter(0);
    sim.BeginWalk(100.0);
    WalkToTheEnd();
    const std::string line = sim.TakeResult();
    EXPECT_TRUE(std::regex_match(line, std::regex(R"(100\.0 m/s: \d+ rain hits, -1\.0 sec)"))) << line;
}

TEST_F(Walk, ARestartDiscardsTheRunningWalk)
{
    sim.m_params.rainSpeed = 0.0;
    sim.BeginWalk(1.0);
    for (int i = 0; i < 6; ++i)
        sim.Run(1);
    ASSERT_GT(sim.m_hits, 0);

    sim.BeginWalk(3.0);
    EXPECT_EQ(sim.m_hits, 0);
    EXPECT_EQ(sim.m_personX, sim.m_startX);
    WalkToTheEnd();
    const std::string line = sim.TakeResult();
    EXPECT_EQ(line.rfind("3.0 m/s: ", 0), 0u) << line;
    EXPECT_EQ(sim.TakeResult(), "");
}

TEST_F(Walk, AnUntakenLineIsReplacedByTheNextOne)
{
    sim.BeginWalk(50.0);
    WalkToTheEnd();
    sim.BeginWalk(70.0);
    WalkToTheEnd();
    EXPECT_EQ(sim.TakeResult().rfind("70.0 m/s: ", 0), 0u);
    EXPECT_EQ(sim.TakeResult(), "");
}

TEST_F(Walk, BetweenWalksThePersonStaysWhereItArrived)
{
    sim.BeginWalk(5.0);
    WalkToTheEnd();
    const double arrived = sim.m_personX;
    EXPECT_GE(arrived, sim.m_finishX);
    sim.Run(20);
    EXPECT_EQ(sim.m_personX, arrived);
}

TEST(Showerwalk, AHugeSpeedMakesAWholeLine)
{
    Showerwalk sim;
    sim.Prepare(40, 50, RainParams{}, 3);
    sim.BeginWalk(1e300);
    sim.Run(20);
    const std::string line = sim.TakeResult();
    EXPECT_GT(line.size(), 300u);
    EXPECT_NE(line.find(".0 m/s: "), std::string::npos);
    EXPECT_NE(line.find(" sec"), std::string::npos) << "the line is not cut off";
}

// The default rain on the dialog's field, walked at 1.1 m/s with steps of 20 ms: the
// crossing of 521 pixels takes 474 steps, and every step meets rain.
TEST(Showerwalk, ACrossingOfTheDefaultFieldTakesItsStepsAndMeetsRain)
{
    VirtualClock clock;
    Showerwalk sim;
    sim.Prepare(190, 500, RainParams{}, 2024);
    sim.Run(20);
    sim.BeginWalk(1.1);
    int steps = 0;
    while (sim.m_walking && steps < 1000) {
        clock.AdvanceMs(20);
        sim.Run(20);
        ++steps;
    }
    EXPECT_EQ(steps, 474);
    const std::string line = sim.TakeResult();
    EXPECT_EQ(line, "1.1 m/s: " + std::to_string(sim.m_hits) + " rain hits, 9.5 sec");
    EXPECT_GT(sim.m_hits, 1000);
}

TEST(Showerwalk, InitializeStartsTheWorkerWhichWalksAndHandsOverTheLine)
{
    Showerwalk sim;
    sim.Initialize(60, 120, RainParams{});
    EXPECT_TRUE(sim.IsRunning());
    EXPECT_EQ(sim.m_period, 10);
    sim.BeginWalk(200.0); // 120 pixels are 2.4 m: a few steps
    std::string line;
    ASSERT_TRUE(WaitUntil([&] { return !(line = sim.TakeResult()).empty(); }));
    EXPECT_TRUE(std::regex_match(line, std::regex(R"(200\.0 m/s: \d+ rain hits, \d+\.\d sec)"))) << line;
    sim.Stop();
    EXPECT_FALSE(sim.IsRunning());
}

// The dialog's threads at once: rain parameters and walks written, lines taken, frames
// drawn, all while the worker steps. ThreadSanitizer checks the sharing; the lines
// check that no walk was finished with a mix of old and new values.
TEST(Showerwalk, TheDialogThreadsShareItSafely)
{
    Showerwalk sim;
    RainParams params;
    params.periodMs = 1;
    sim.Initialize(80, 160, params);
    std::atomic<bool> done{false};
    std::vector<std::string> lines;
    std::thread refresh([&] {
        while (!done) {
            std::string line = sim.TakeResult();
            if (!line.empty())
                lines.push_back(std::move(line));
            std::this_thread::yield();
        }
    });
    for (int i = 0; i < 300; ++i) {
        sim.m_params.rainSpeed = 1.0 + i % 10;
        sim.m_params.rainAmount = 1 + i % 10;
        if (i % 30 == 0)
            sim.BeginWalk(400.0 + i);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    done = true;
    refresh.join();
    sim.BeginWalk(999.0);
    std::string last;
    ASSERT_TRUE(WaitUntil([&] {
        last = sim.TakeResult();
        if (!last.empty())
            lines.push_back(last);
        return last.rfind("999.0 m/s: ", 0) == 0;
    }));
    sim.Stop();
    for (const std::string& line : lines)
        EXPECT_TRUE(std::regex_match(line, std::regex(R"(\d+\.0 m/s: \d+ rain hits, \d+\.\d sec)"))) << line;
}

} // namespace

namespace {

// Restores the C library's numeric conventions however the test ends.
class ScopedNumericLocale {
public:
    explicit ScopedNumericLocale(const char* name)
        : m_previous(std::setlocale(LC_NUMERIC, nullptr)), m_set(std::setlocale(LC_NUMERIC, name) != nullptr)
    {
    }
    ~ScopedNumericLocale() { std::setlocale(LC_NUMERIC, m_previous.c_str()); }
    bool Set() const { return m_set; }

private:
    std::string m_previous;
    bool m_set;
};

TEST(Showerwalk, TheResultLineIsTheSameInADecimalCommaLocale)
{
    const ScopedNumericLocale german("de_DE.UTF-8");
    if (!german.Set())
        GTEST_SKIP() << "no de_DE.UTF-8 locale here (made under LOCPATH by the test fixture)";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 2.5);
    ASSERT_STREQ(probe, "2,5") << "the locale does write decimal commas";

    VirtualClock clock;
    Showerwalk sim;
    sim.Prepare(20, 40, RainParams{}, 9);
    sim.BeginWalk(2.5);
    clock.AdvanceMs(1260);
    for (int i = 0; i < 100000 && sim.m_walking; ++i)
        sim.Run(20);
    EXPECT_EQ(sim.TakeResult(), "2.5 m/s: " + std::to_string(sim.m_hits) + " rain hits, 1.3 sec");
}

} // namespace
