#include "SmallPoints.h"

#include "experiment/CrossingSteps.h"
#include "experiment/StepModel.h"
#include "sim/Refill.h"
#include "experiment/PointSummary.h"
#include "experiment/SweepRunner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <set>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using experiment::CrossingResult;
using experiment::RunOptions;
using experiment::RunSweep;
using experiment::SweepPlan;

// Slow and fast walkers in two rains: crossings of very different lengths, so that
// workers finish out of order.
SweepPlan SmallPlan(int repeats, int crossingsPerField)
{
    SweepPlan plan;
    plan.points = {SmallPoint(0.5, 1.0), SmallPoint(10.0, 1.0), SmallPoint(2.0, 6.0), SmallPoint(9.0, 6.0)};
    plan.repeats = repeats;
    plan.baseSeed = 77;
    plan.crossingsPerField = crossingsPerField;
    return plan;
}

using Row = std::tuple<std::size_t, std::size_t, int, std::uint32_t, int, int, double>;

Row RowOf(const CrossingResult& r)
{
    return {r.index, r.point, r.repeat, r.seed, r.fieldPosition, r.hits, r.seconds};
}

std::vector<Row> RunRows(const SweepPlan& plan, const std::vector<std::size_t>& crossings, int jobs)
{
    std::vector<Row> rows;
    RunOptions options;
    options.jobs = jobs;
    options.onCrossing = [&](const CrossingResult& r) { rows.push_back(RowOf(r)); };
    const experiment::RunOutcome outcome = RunSweep(plan, crossings, options);
    EXPECT_EQ(outcome.delivered, crossings.size());
    EXPECT_FALSE(outcome.cancelled);
    return rows;
}

std::vector<std::size_t> All(const SweepPlan& plan)
{
    std::vector<std::size_t> all(experiment::CrossingCount(plan));
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    return all;
}

class Determinism : public ::testing::TestWithParam<int> {};

// Every crossing's result, and the order they are handed over in, are the same for any
// number of workers: with a field per crossing and with fields reused.
TEST_P(Determinism, ResultsDoNotDependOnTheNumberOfJobs)
{
    const SweepPlan plan = SmallPlan(6, GetParam());
    const std::vector<Row> one = RunRows(plan, All(plan), 1);
    ASSERT_EQ(one.size(), 24u);
    for (std::size_t i = 0; i < one.size(); ++i)
        EXPECT_EQ(std::get<0>(one[i]), i);
    EXPECT_EQ(RunRows(plan, All(plan), 2), one);
    EXPECT_EQ(RunRows(plan, All(plan), 5), one);
    EXPECT_EQ(RunRows(plan, All(plan), 64), one);
}

// A shard runs its crossings exactly as the whole sweep does, even when it starts a field
// in the middle; the shards together are the whole sweep.
TEST_P(Determinism, ShardsTogetherAreTheWholeSweep)
{
    const SweepPlan plan = SmallPlan(5, GetParam());
    const std::vector<Row> whole = RunRows(plan, All(plan), 3);
    std::set<Row> fromShards;
    for (int shard = 1; shard <= 3; ++shard) {
        const std::vector<std::size_t> crossings = experiment::ShardCrossings(plan, shard, 3);
        for (const Row& row : RunRows(plan, crossings, 2))
            EXPECT_TRUE(fromShards.insert(row).second) << "crossing " << std::get<0>(row) << " twice";
    }
    EXPECT_EQ(std::vector<Row>(fromShards.begin(), fromShards.end()), whole);

    // Any subset: the later crossings of a field alone.
    std::vector<std::size_t> lateOnes;
    std::vector<Row> expected;
    for (const Row& row : whole) {
        if (std::get<4>(row) > 0 || GetParam() == 1) {
            lateOnes.push_back(std::get<0>(row));
            expected.push_back(row);
        }
    }
    EXPECT_EQ(RunRows(plan, lateOnes, 4), expected);
}

INSTANTIATE_TEST_SUITE_P(SweepRunner, Determinism, ::testing::Values(1, 3),
                         [](const ::testing::TestParamInfo<int>& instance) {
                             return instance.param == 1 ? std::string("FreshFields") : std::string("ReusedFields");
                         });

// A cancel stops the workers at their next step. What was handed over is a prefix of the
// crossings in order; whatever else finished comes back beside it, beyond the gap.
TEST(SweepRunner, CancelHandsOverAPrefixAndReturnsTheRest)
{
    const SweepPlan plan = SmallPlan(10, 1);
    const std::vector<Row> whole = RunRows(plan, All(plan), 4);

    std::atomic<bool> cancel{false};
    std::vector<Row> rows;
    RunOptions options;
    options.jobs = 4;
    options.cancel = &cancel;
    std::size_t progressed = 0;
    options.onProgress = [&](std::size_t finished, std::size_t total) {
        EXPECT_EQ(total, whole.size());
        EXPECT_EQ(finished, progressed + 1);
        progressed = finished;
        if (finished == 7)
            cancel = true;
    };
    options.onCrossing = [&](const CrossingResult& r) { rows.push_back(RowOf(r)); };
    const experiment::RunOutcome outcome = RunSweep(plan, options);

    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(outcome.delivered, rows.size());
    ASSERT_LT(rows.size(), whole.size());
    EXPECT_EQ(rows, std::vector<Row>(whole.begin(), whole.begin() + static_cast<long>(rows.size())));
    EXPECT_LE(progressed, 7u + 3u); // the crossings under way may still finish
    EXPECT_EQ(rows.size() + outcome.finishedAfterGap.size(), progressed);
    std::size_t last = rows.size();
    for (const CrossingResult& late : outcome.finishedAfterGap) {
        EXPECT_GT(late.index, last);
        last = late.index;
        EXPECT_EQ(RowOf(late), whole[late.index]);
    }
}

TEST(SweepRunner, CancelledBeforeTheStartRunsNothing)
{
    const SweepPlan plan = SmallPlan(3, 1);
    std::atomic<bool> cancel{true};
    RunOptions options;
    options.cancel = &cancel;
    int calls = 0;
    options.onCrossing = [&](const CrossingResult&) { ++calls; };
    const experiment::RunOutcome outcome = RunSweep(plan, options);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(outcome.delivered, 0u);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(outcome.finishedAfterGap.empty());
}

// Crossings that share a field (each after the wake of the one before has fallen out)
// and crossings on fields of their own agree in mean: at slow rain and a fast walk, where
// back to back a crossing would meet the hole of the last one.
TEST(SweepRunner, ReusedAndFreshFieldsAgreeInMean)
{
    const auto meanOf = [](int crossingsPerField, std::uint64_t seed) {
        SweepPlan plan;
        plan.points = {SmallPoint(10.0, 1.5, 20)};
        plan.repeats = 160;
        plan.baseSeed = seed;
        plan.crossingsPerField = crossingsPerField;
        experiment::SummaryBuilder summary(plan);
        RunOptions options;
        options.onCrossing = [&](const CrossingResult& r) { summary.Add(r); };
        RunSweep(plan, options);
        return summary.Summaries().at(0);
    };
    const experiment::PointSummary fresh = meanOf(1, 11);
    const experiment::PointSummary reused = meanOf(160, 12);
    const double combined = std::hypot(fresh.standardError, reused.standardError);
    EXPECT_LT(std::abs(fresh.mean - reused.mean), 3 * combined)
        << "fresh " << fresh.mean << ", reused " << reused.mean;
    // Both are the steady field's expectation.
    EXPECT_LT(std::abs(reused.stepModel.z), 4.0);
}

// The point's wind reaches the field: with a tail wind faster than w u / h (1.1 m/s for the
// 20 x 5 person in 4.5 m/s rain) the fewest hits are at the wind's speed, where the
// continuous count puts them; against the wind, the faster the fewer. The continuous
// count with the steady density is off by what the whole steps lose, which on this small
// field (a 20-pixel body, a fall of 1.1 pixels a step) is up to about 7 %, and at the
// wind's speed, where only the top meets rain, about 10 % (3 % and 8 % on the dialog's
// view).
TEST(SweepRunner, WindDecidesTheBestSpeed)
{
    experiment::PointAxes axes;
    axes.personSpeeds = {1.5, 3.0, 6.0};
    axes.rainSpeeds = {4.5};
    axes.rainAmounts = {20};
    axes.widths = {120};
    axes.windSpeeds = {3.0, -2.0};
    SweepPlan plan;
    plan.points = experiment::MakePoints(axes);
    plan.repeats = 12;
    experiment::SummaryBuilder summary(plan);
    RunOptions options;
    options.onCrossing = [&](const CrossingResult& r) { summary.Add(r); };
    RunSweep(plan, options);

    std::vector<double> means;
    for (const experiment::PointSummary& s : summary.Summaries()) {
        means.push_back(s.mean);
        EXPECT_NEAR(s.steadyDensity.ratio, 1.0, s.settings.personSpeed == s.settings.windSpeed ? 0.15 : 0.09) << s.settings.windSpeed << " m/s wind, " << s.settings.personSpeed
                                                      << " m/s";
    }
    ASSERT_EQ(means.size(), 6u);
    const std::size_t tail = experiment::FewestOnCurve(plan.points, means, plan.points[0]);
    EXPECT_EQ(plan.points[tail].personSpeed, 3.0);
    EXPECT_EQ(experiment::NominalMinimum(plan.points[0], 1.5, 6.0).speed, 3.0);
    EXPECT_GT(means[3], means[4]);
    EXPECT_GT(means[4], means[5]);
}

TEST(SweepRunner, RefusesWhatItCannotRun)
{
    SweepPlan plan = SmallPlan(2, 1);
    EXPECT_THROW(RunSweep(plan, {3, 2}, RunOptions{}), std::invalid_argument);
    EXPECT_THROW(RunSweep(plan, {1, 1}, RunOptions{}), std::invalid_argument);
    EXPECT_THROW(RunSweep(plan, {8}, RunOptions{}), std::invalid_argument);
    plan.points[1].personSpeed = 0.0; // would never arrive
    int calls = 0;
    RunOptions options;
    options.onCrossing = [&](const CrossingResult&) { ++calls; };
    EXPECT_THROW(RunSweep(plan, options), std::invalid_argument);
    EXPECT_EQ(calls, 0);
}

// A callback that throws stops the run; the exception comes out of RunSweep.
TEST(SweepRunner, AnExceptionInACallbackStopsTheRun)
{
    const SweepPlan plan = SmallPlan(4, 1);
    RunOptions options;
    options.jobs = 3;
    options.onCrossing = [](const CrossingResult& r) {
        if (r.index == 2)
            throw std::runtime_error("disk full");
    };
    EXPECT_THROW(RunSweep(plan, options), std::runtime_error);
}

TEST(SweepRunner, AvailableCoresAreAtMostTheMachines)
{
    EXPECT_GE(experiment::AvailableCores(), 1);
    const auto machine = static_cast<int>(std::thread::hardware_concurrency());
    if (machine > 0) {
        EXPECT_LE(experiment::AvailableCores(), machine);
    }
}

TEST(SweepRunner, ResultsCarryTheirPointsPredictionsAndSimulatedTime)
{
    const SweepPlan plan = SmallPlan(2, 1);
    RunOptions options;
    options.jobs = 2;
    std::vector<CrossingResult> results;
    options.onCrossing = [&](const CrossingResult& r) { results.push_back(r); };
    RunSweep(plan, options);
    ASSERT_EQ(results.size(), 8u);
    for (const CrossingResult& r : results) {
        const experiment::PointSettings& point = plan.points[r.point];
        EXPECT_EQ(r.point, r.index / 2);
        EXPECT_EQ(r.repeat, static_cast<int>(r.index % 2));
        EXPECT_EQ(r.seed, experiment::CrossingSeed(plan.baseSeed, r.index));
        EXPECT_DOUBLE_EQ(r.seconds, static_cast<double>(experiment::WalkSteps(point, 20)) * 20 / 1000.0);
        EXPECT_DOUBLE_EQ(r.predicted.stepModel, experiment::Predict(point, 20).stepModel);
    }
}

} // namespace

namespace {

// The run's work in expected steps: on fresh fields each crossing adds exactly the steps
// its field ran (the fresh settle and the walk), the slow walkers far more than the fast
// ones, and the last report is the whole.
TEST(SweepRunner, ProgressWeighsEachCrossingByItsSteps)
{
    const SweepPlan plan = SmallPlan(2, 1);
    std::vector<long long> done;
    long long total = 0;
    std::vector<CrossingResult> results;
    RunOptions options;
    options.jobs = 1;
    options.onSteps = [&](long long stepsDone, long long stepsTotal) {
        done.push_back(stepsDone);
        total = stepsTotal;
    };
    options.onCrossing = [&](const CrossingResult& r) { results.push_back(r); };
    RunSweep(plan, options);
    ASSERT_EQ(done.size(), results.size());
    long long expected = 0;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const experiment::PointSettings& point = plan.points[results[i].point];
        const long long walked = std::llround(results[i].seconds * 1000.0 / plan.stepMs);
        const long long ran = experiment::FreshSettleSteps(point, plan.stepMs) + walked;
        EXPECT_EQ(done[i] - (i == 0 ? 0 : done[i - 1]), ran) << "crossing " << i;
        EXPECT_EQ(experiment::ExpectedSteps(plan, i), ran);
        expected += ran;
    }
    EXPECT_EQ(total, expected);
    EXPECT_EQ(done.back(), total);
    // The first point walks at 0.5 m/s, the second at 10: its two crossings are most of
    // the work, far more than their share of the count.
    EXPECT_GT(static_cast<double>(done[1]) / static_cast<double>(total), 0.5);
}

// A crossing asked for alone on a reused field carries the steps of the crossings run
// before it on that field.
TEST(SweepRunner, ProgressCountsTheCrossingsRunButNotAskedFor)
{
    const SweepPlan plan = SmallPlan(3, 3);
    long long total = 0;
    RunOptions options;
    options.onSteps = [&](long long, long long stepsTotal) { total = stepsTotal; };
    RunSweep(plan, std::vector<std::size_t>{2}, options);
    EXPECT_EQ(total, experiment::ExpectedSteps(plan, 0) + experiment::ExpectedSteps(plan, 1)
                         + experiment::ExpectedSteps(plan, 2));
    EXPECT_GT(experiment::ExpectedSteps(plan, 0), experiment::ExpectedSteps(plan, 1)); // fresh settle > wake
}

} // namespace
