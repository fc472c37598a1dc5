// The option a plan's refusal is about, as the option table names it (what the page shows
// a refusal by, its box being the option's): each setting the checks refuse by must lead
// back to the option that was given, and what the lists make together to none.
#include "settings/MakePlan.h"
#include "tests/support/ParseWords.h"
#include "tools/sweep/OptionTable.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using sweeptest::ParseSweep;

// The setting of the refusal the plan of these words meets; none when it is made.
std::optional<experiment::Setting> PlanRefusal(const std::vector<std::string>& words)
{
    const sweep::SweepCommand command = ParseSweep(words);
    try {
        if (command.settings.water)
            sweep::MakeWaterPlan(command.settings);
        else
            sweep::MakePlan(command.settings);
    } catch (const sweep::RefusedSetting& refused) {
        return refused.Which();
    }
    return std::nullopt;
}

struct RefusedCase {
    const char* name;
    std::vector<std::string> words;
    const char* option; // whose box shows it
};

class RefusedOption : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedOption, NamesTheOptionGiven)
{
    const std::optional<experiment::Setting> refused = PlanRefusal(GetParam().words);
    ASSERT_TRUE(refused.has_value());
    const sweep::SettingOption* option = sweep::OptionOfSetting(*refused);
    ASSERT_NE(option, nullptr);
    EXPECT_STREQ(option->name, GetParam().option);
}

INSTANTIATE_TEST_SUITE_P(
    OptionTable, RefusedOption,
    ::testing::Values(
        RefusedCase{"UmbrellaUnderTheHead", {"--rain-rate", "10", "--umbrella", "0.5,1"}, "--umbrella"},
        RefusedCase{"LeanOnAnEllipse", {"--rain-rate", "10", "--body-shape", "ellipse", "--lean", "10"}, "--lean"},
        RefusedCase{"LeanBeyondItsRange", {"--rain-rate", "10", "--lean", "80"}, "--lean"},
        RefusedCase{"BodyTallerThanAHouse", {"--rain-rate", "10", "--body", "30,0.25,0.43"}, "--body"},
        RefusedCase{"DistanceBeyondItsRange", {"--rain-rate", "10", "--distance", "1e9"}, "--distance"},
        RefusedCase{"PixelViewOfNoHeight", {"--height", "0"}, "--height"}),
    [](const ::testing::TestParamInfo<RefusedCase>& param) { return param.param.name; });

// How many points the lists make together is no one option's: shown apart from the boxes.
TEST(RefusedOption, PointsOfTheListsTogetherAreNoOnesOption)
{
    const std::optional<experiment::Setting> refused =
        PlanRefusal({"--rain-rate", "1:1000:1", "--speed", "1:10:0.01", "--wind", "0,1"});
    ASSERT_EQ(refused, experiment::Setting::PointCount);
    EXPECT_EQ(sweep::OptionOfSetting(*refused), nullptr);
}

} // namespace
