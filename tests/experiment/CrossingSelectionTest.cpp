#include "experiment/CrossingSelection.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

std::vector<std::size_t> Expand(const experiment::CrossingSelection& selection)
{
    std::vector<std::size_t> crossings;
    for (std::size_t i = 0; i < selection.FieldCount(); ++i) {
        const experiment::FieldWork work = selection.Field(i);
        for (const int position : work.positions)
            crossings.push_back(work.firstCrossing + static_cast<std::size_t>(position));
    }
    return crossings;
}

experiment::SweepPlan Plan(std::size_t points, int repeats, int perField)
{
    experiment::SweepPlan plan;
    plan.points.resize(points);
    plan.repeats = repeats;
    plan.crossingsPerField = perField;
    return plan;
}

// Derived, the shards hold what the listed shards hold, fields that are cut short at the
// end of a point included.
TEST(CrossingSelection, AShardDerivesWhatTheListHolds)
{
    for (const auto& [points, repeats, perField] : {std::tuple{4u, 7, 3}, {3u, 10, 1}, {5u, 4, 4}, {1u, 1, 1}, {2u, 5, 9}}) {
        const experiment::SweepPlan plan = Plan(points, repeats, perField);
        for (int shards = 1; shards <= 6; ++shards) {
            for (int shard = 1; shard <= shards; ++shard) {
                const auto selection = experiment::ShardSelection(plan, shard, shards);
                const std::vector<std::size_t> listed = experiment::ShardCrossings(plan, shard, shards);
                EXPECT_EQ(Expand(*selection), listed) << points << "x" << repeats << "/" << perField << " " << shard << "/" << shards;
                EXPECT_EQ(selection->Count(), listed.size());
            }
        }
    }
}

// 10^10 crossings are counted and reached at once, with nothing held per crossing.
TEST(CrossingSelection, AHugePlanIsCountedWithoutBeingListed)
{
    const experiment::SweepPlan plan = Plan(10'000, 1'000'000, 1);
    const auto all = experiment::ShardSelection(plan, 1, 1);
    EXPECT_EQ(all->Count(), 10'000'000'000u);
    EXPECT_EQ(all->Field(all->FieldCount() - 1).firstCrossing, 9'999'999'999u);
    const auto third = experiment::ShardSelection(plan, 3, 7);
    EXPECT_EQ(third->Count(), 10'000'000'000u / 7 + 1); // fields 2, 9, ...
}

TEST(CrossingSelection, WithoutWhatIsDoneLeavesTheRest)
{
    const experiment::SweepPlan plan = Plan(3, 5, 2);
    const auto rest = experiment::SelectionWithout(experiment::ShardSelection(plan, 1, 1), {0, 1, 3, 9, 14});
    EXPECT_EQ(rest->Count(), 10u);
    EXPECT_EQ(Expand(*rest), (std::vector<std::size_t>{2, 4, 5, 6, 7, 8, 10, 11, 12, 13}));
    // The field of crossings 2 and 3 still runs position 0 (crossing 2) and stops there.
    EXPECT_EQ(rest->Field(1).positions, std::vector<int>{0});
}

} // namespace
