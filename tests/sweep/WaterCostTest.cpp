#include "settings/MakePlan.h"
#include "tools/sweep/AnswerCost.h"
#include "tools/sweep/SweepOptions.h"
#include "tools/sweep/WaterCost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <variant>
#include <vector>

namespace {

experiment::WaterPlan PlanOf(std::vector<const char*> words)
{
    words.insert(words.begin(), "showerwalk-sweep");
    const sweep::Command command = sweep::ParseCommandLine(static_cast<int>(words.size()), words.data());
    return sweep::MakeWaterPlan(std::get<sweep::SweepCommand>(command).settings);
}

// A walk's cost grows with the time it takes in the rain: ten times slower, ten times the
// part that depends on it.
TEST(WaterCost, GrowsWithTheTimeOfTheWalk)
{
    const double slow = sweep::WaterCoreSeconds(PlanOf({"--rain-rate", "10", "--speed", "0.1", "--repeats", "100"}));
    const double fast = sweep::WaterCoreSeconds(PlanOf({"--rain-rate", "10", "--speed", "1", "--repeats", "100"}));
    const double longer =
        sweep::WaterCoreSeconds(PlanOf({"--rain-rate", "10", "--speed", "1", "--repeats", "100", "--distance", "200"}));
    EXPECT_GT(slow, 5 * fast);
    EXPECT_GT(longer, fast);
    EXPECT_LT(longer, 2 * fast);
}

// A physical sweep or comparison that could not finish in a year of one core is refused
// before it runs; an ordinary one is not.
TEST(WaterCost, ASweepOrComparisonBeyondAYearIsRefused)
{
    const experiment::WaterPlan huge =
        PlanOf({"--rain-rate", "10", "--speed", "0.01:15:0.01", "--repeats", "1000000", "--distance", "1000"});
    EXPECT_THROW(sweep::CheckCost(sweep::CostOf(huge), "the sweep", 1, true), sweep::UsageError);
    const experiment::WaterPlan small = PlanOf({"--rain-rate", "10", "--speed", "1:10:1", "--repeats", "10"});
    EXPECT_NO_THROW(sweep::CheckCost(sweep::CostOf(small), "the sweep", 1, true));

    const experiment::WaterPlan many = PlanOf({"--rain-rate", "10", "--repeats", "1000000", "--distance", "1000"});
    EXPECT_THROW(sweep::CheckCompareCost(many, {0.01, 0.02}, 1), sweep::UsageError);
    EXPECT_NO_THROW(sweep::CheckCompareCost(many, {5, 10}, 1));
}

} // namespace
