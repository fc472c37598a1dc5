#include "support/CaseName.h"

#include "experiment/WaterSummary.h"
#include "experiment/WaterSweep.h"
#include "experiment/WaterTheory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

using namespace experiment;

std::vector<WaterSummary> Summarise(const WaterPlan& plan, int jobs = 2)
{
    WaterSummaryBuilder summary(plan);
    WaterRunOptions options;
    options.jobs = jobs;
    options.onCrossing = [&summary](const WaterCrossingResult& result) { summary.Add(result); };
    RunWaterSweep(plan, options);
    return summary.Summaries();
}

struct BoxCase {
    const char* name;
    friend void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }
    double rainRate;     // mm/h
    double dropDiameter; // mm; 0: Marshall-Palmer
    double speed;        // m/s
    double wind;         // m/s along the walk
    double crossWind;    // m/s
};

// Light to cloudburst rain, one size and the spectrum, a stroll to a sprint, head winds,
// tail winds slower and faster than the walker, and a cross wind.
const BoxCase kBoxCases[] = {
    {"Drizzle1MmStill", 1.0, 0.8, 1.0, 0.0, 0.0},
    {"Moderate10MmWalk", 10.0, 2.0, 1.5, 0.0, 0.0},
    {"Heavy100MmRun", 100.0, 4.0, 5.0, 0.0, 0.0},
    {"HeadWind", 25.0, 2.5, 1.4, -3.0, 0.0},
    {"TailWindSlowerThanTheWalker", 5.0, 1.5, 4.0, 2.0, 0.0},
    {"TailWindFasterThanTheWalker", 50.0, 3.0, 1.0, 3.0, 0.0},
    {"CrossWind", 10.0, 2.0, 2.0, 0.0, 4.0},
    {"HeadAndCrossWind", 60.0, 1.0, 3.0, -1.5, -2.0},
    {"SpectrumStill", 10.0, 0.0, 1.5, 0.0, 0.0},
    {"SpectrumHeadWind", 2.0, 0.0, 4.0, -2.0, 1.0},
    {"SpectrumTailWind", 80.0, 0.0, 1.2, 2.5, 0.0},
};

class BoxFormula : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxFormula, MeanWaterHoldsTheContinuousCount)
{
    const BoxCase& c = GetParam();
    WaterPlan plan;
    WaterPoint point;
    point.rainRate = c.rainRate;
    point.dropDiameter = c.dropDiameter;
    point.personSpeed = c.speed;
    point.windSpeed = c.wind;
    point.crossWind = c.crossWind;
    point.distance = 20.0;
    plan.points = {point};
    plan.repeats = 10;
    plan.dropsPerM2 = 1500.0;
    const WaterSummary summary = Summarise(plan).at(0);
    const BoxWater expected = PredictBoxWater(point);
    ASSERT_EQ(summary.predicted.predicted, expected.Total());
    EXPECT_NEAR(summary.predicted.ratio, 1.0, 0.01);
    EXPECT_LE(summary.low95, expected.Total());
    EXPECT_GE(summary.high95, expected.Total());
    EXPECT_DOUBLE_EQ(summary.faces.side, expected.side);
}

INSTANTIATE_TEST_SUITE_P(WaterSweep, BoxFormula, ::testing::ValuesIn(kBoxCases), CaseName());

// The formulas themselves against the numbers worked out by hand for a box with a front of
// 0.70 m^2 and a top of 0.10 m^2 walking 100 m in 10 mm/h of vertical Marshall-Palmer rain
// (0.527 g of water per m^3 of air): 37.1 g on the front at any speed, and 18.5 g on the
// top at 1.5 m/s, 5.6 g at 5 m/s.
TEST(WaterSweep, BoxFormulaGivesTheWorkedNumbers)
{
    WaterPoint point;
    point.rainRate = 10.0;
    point.body = BoxSize{1.75, 0.25, 0.40};
    point.personSpeed = 1.5;
    EXPECT_NEAR(PredictBoxWater(point).Total(), 55.5, 0.3);
    point.personSpeed = 5.0;
    EXPECT_NEAR(PredictBoxWater(point).Total(), 42.6, 0.3);
}

TEST(WaterSweep, ResultsDoNotDependOnTheNumberOfJobs)
{
    WaterPlan plan;
    for (const double speed : {1.0, 3.0}) {
        WaterPoint point;
        point.personSpeed = speed;
        point.distance = 5.0;
        plan.points.push_back(point);
    }
    plan.repeats = 3;
    plan.dropsPerM2 = 300.0;
    std::vector<double> serial;
    std::vector<double> parallel;
    const auto collect = [&plan](std::vector<double>& totals, int jobs) {
        WaterRunOptions options;
        options.jobs = jobs;
        std::size_t expected = 0;
        options.onCrossing = [&](const WaterCrossingResult& result) {
            EXPECT_EQ(result.index, expected++);
            totals.push_back(result.taken.Total());
        };
        const WaterRunOutcome outcome = RunWaterSweep(plan, options);
        EXPECT_EQ(outcome.delivered, CrossingCount(plan));
        EXPECT_FALSE(outcome.cancelled);
    };
    collect(serial, 1);
    collect(parallel, 4);
    EXPECT_EQ(serial, parallel);
}

TEST(WaterSweep, CancelStopsWithAPrefixDelivered)
{
    WaterPlan plan;
    plan.points.resize(4);
    plan.repeats = 5;
    std::atomic<bool> cancel{false};
    WaterRunOptions options;
    options.jobs = 2;
    options.cancel = &cancel;
    std::size_t delivered = 0;
    options.onCrossing = [&](const WaterCrossingResult& result) {
        EXPECT_EQ(result.index, delivered++);
        cancel.store(true);
    };
    const WaterRunOutcome outcome = RunWaterSweep(plan, options);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(outcome.delivered, delivered);
    EXPECT_LT(delivered, CrossingCount(plan));
}

TEST(WaterSweep, PlansThatCannotRunAreRefusedWithTheReason)
{
    const struct {
        const char* name;
        void (*spoil)(WaterPlan&);
        const char* says;
    } kBad[] = {
        {"speed", [](WaterPlan& p) { p.points[0].personSpeed = 0.0; }, "person speed"},
        {"rate", [](WaterPlan& p) { p.points[0].rainRate = -1.0; }, "rain rate"},
        {"drop", [](WaterPlan& p) { p.points[0].dropDiameter = 0.05; }, "drop size"},
        {"body", [](WaterPlan& p) { p.points[0].body.breadth = 0.0; }, "breadth"},
        {"distance", [](WaterPlan& p) { p.points[0].distance = NAN; }, "distance"},
        {"wind", [](WaterPlan& p) { p.points[0].crossWind = INFINITY; }, "cross wind"},
        {"steps", [](WaterPlan& p) { p.points[0].distance = 50000.0, p.points[0].personSpeed = 0.2; }, "steps"},
        {"density", [](WaterPlan& p) { p.dropsPerM2 = 0.0; }, "density"},
    };
    for (const auto& bad : kBad) {
        WaterPlan plan;
        plan.points.resize(1);
        bad.spoil(plan);
        const std::optional<Refusal> problem = CheckWaterPlan(plan);
        ASSERT_TRUE(problem) << bad.name;
        EXPECT_NE(problem->reason.find(bad.says), std::string::npos) << problem->reason;
        EXPECT_THROW(RunWaterSweep(plan, {}), std::invalid_argument) << bad.name;
    }
    WaterPlan good;
    good.points.resize(1);
    EXPECT_FALSE(CheckWaterPlan(good));
}

} // namespace
