#include "experiment/PointSummary.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using experiment::CrossingResult;

// Published two-sided 95 % values of Student's t.
TEST(PointSummary, StudentTQuantilesMatchTheTables)
{
    const struct {
        std::size_t degrees;
        double t;
    } table[] = {{1, 12.7062}, {2, 4.3027}, {3, 3.1824}, {4, 2.7764}, {9, 2.2622}, {19, 2.0930},
                 {30, 2.0423}, {31, 2.0395}, {40, 2.0211}, {60, 2.0003}, {120, 1.9799}, {100000, 1.9600}};
    for (const auto& row : table)
        EXPECT_NEAR(experiment::StudentT975(row.degrees), row.t, 1e-4) << row.degrees;
    EXPECT_TRUE(std::isnan(experiment::StudentT975(0)));
}

TEST(PointSummary, SummarisesEachPointWithItsPredictions)
{
    experiment::SweepPlan plan;
    plan.points = {experiment::PointSettings{}, experiment::PointSettings{}, experiment::PointSettings{}};
    plan.repeats = 4;
    experiment::SummaryBuilder builder(plan);
    const experiment::Predictions predicted{3.0, 2.0, 2.5};
    // Point 2 in any order; point 1 once; point 0 never.
    for (const int hits : {4, 1, 3, 2})
        builder.Add(CrossingResult{8, 2, 0, 1, 0, hits, 1.0, predicted});
    builder.Add(CrossingResult{4, 1, 0, 1, 0, 7, 1.0, predicted});

    const std::vector<experiment::PointSummary> summaries = builder.Summaries();
    ASSERT_EQ(summaries.size(), 2u);
    const experiment::PointSummary& single = summaries[0];
    EXPECT_EQ(single.point, 1u);
    EXPECT_EQ(single.count, 1u);
    EXPECT_EQ(single.mean, 7.0);
    EXPECT_EQ(single.stddev, 0.0);
    EXPECT_TRUE(std::isnan(single.low95));
    EXPECT_TRUE(std::isnan(single.nominal.z));
    EXPECT_DOUBLE_EQ(single.nominal.ratio, 7.0 / 3.0);

    const experiment::PointSummary& s = summaries[1];
    EXPECT_EQ(s.point, 2u);
    EXPECT_EQ(s.count, 4u);
    EXPECT_DOUBLE_EQ(s.mean, 2.5);
    const double sd = std::sqrt(5.0 / 3.0);
    EXPECT_DOUBLE_EQ(s.stddev, sd);
    EXPECT_DOUBLE_EQ(s.standardError, sd / 2);
    EXPECT_NEAR(s.low95, 2.5 - 3.1824 * sd / 2, 1e-4);
    EXPECT_NEAR(s.high95, 2.5 + 3.1824 * sd / 2, 1e-4);
    EXPECT_DOUBLE_EQ(s.nominal.ratio, 2.5 / 3.0);
    EXPECT_DOUBLE_EQ(s.nominal.z, (2.5 - 3.0) / (sd / 2));
    EXPECT_DOUBLE_EQ(s.steadyDensity.z, 0.5 / (sd / 2));
    EXPECT_DOUBLE_EQ(s.stepModel.ratio, 1.0);
    EXPECT_DOUBLE_EQ(s.stepModel.z, 0.0);
}

// Two crossings far apart: mean 50, sd 70.7, t(1) = 12.7, so mean - t x se would be far
// below 0 hits, which no count can be.
TEST(PointSummary, TheIntervalOfFewCrossingsStopsAtNoHits)
{
    experiment::SweepPlan plan;
    plan.points = {experiment::PointSettings{}};
    plan.repeats = 2;
    experiment::SummaryBuilder builder(plan);
    builder.Add(CrossingResult{0, 0, 0, 1, 0, 0, 1.0, {}});
    builder.Add(CrossingResult{1, 0, 1, 1, 0, 100, 1.0, {}});
    const experiment::PointSummary s = builder.Summaries().front();
    EXPECT_EQ(s.low95, 0.0);
    EXPECT_NEAR(s.high95, 50.0 + 12.7062 * 50.0, 1e-2);
}

} // namespace
