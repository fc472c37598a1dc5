#include "settings/MakePlan.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace {

using experiment::Setting;

sweep::ValueList List(std::string text, std::vector<double> values)
{
    return sweep::ValueList{std::move(text), std::move(values)};
}

// The tool's default sweep on a view of 120 x 55, as values.
sweep::SweepSettings Small()
{
    sweep::SweepSettings settings;
    settings.speed = *sweep::RangeList(1, 3, 1);
    settings.rainSpeed = *sweep::OneValue(4.5);
    settings.wind = *sweep::OneValue(0);
    settings.amount = *sweep::OneValue(5);
    settings.width = *sweep::OneValue(120);
    settings.repeats = 2;
    return settings;
}

struct RefusedCase : NamedCase {
    std::function<void(sweep::SweepSettings&)> change;
    Setting setting;
    std::string message; // the whole line the tool prints before " (see --help)"
};

class RefusedSettings : public ::testing::TestWithParam<RefusedCase> {};

// A setting that cannot be run is refused by name, whether the value alone or the points
// it makes with the others are at fault, with the tool's English line.
TEST_P(RefusedSettings, NameTheSettingTheyRefuse)
{
    const RefusedCase& c = GetParam();
    sweep::SweepSettings settings = Small();
    c.change(settings);
    try {
        sweep::MakePlan(settings);
        FAIL() << "accepted";
    } catch (const sweep::RefusedSetting& refusal) {
        EXPECT_EQ(refusal.Which(), c.setting);
        EXPECT_EQ(refusal.what(), c.message);
    }
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    MakePlan, RefusedSettings,
    ::testing::Values(
        RefusedCase{{"ZeroSpeed"}, [](sweep::SweepSettings& s) { s.speed = List("0,1", {0, 1}); }, Setting::PersonSpeed,
                    "--speed: a person speed must be above 0 m/s, not 0"},
        RefusedCase{{"NegativeRain"}, [](sweep::SweepSettings& s) { s.rainSpeed = List("-1", {-1}); }, Setting::RainSpeed,
                    "--rain-speed: a rain speed must be above 0 m/s, not -1"},
        RefusedCase{{"AmountAbove100"}, [](sweep::SweepSettings& s) { s.amount = List("1,101", {1, 101}); },
                    Setting::RainAmount, "--amount: must be 1 to 100, not 101"},
        RefusedCase{{"NoWidth"}, [](sweep::SweepSettings& s) { s.width = List("0", {0}); }, Setting::Width,
                    "--width: must be at least 1, not 0"},
        RefusedCase{{"PersonDoesNotFit"}, [](sweep::SweepSettings& s) { s.height = List("19", {19}); }, Setting::Height,
                    "speed 1 m/s, rain 4.5 m/s, wind 0 m/s, amount 5, view 120 x 19: a view 19 pixels high cannot hold "
                    "the person, who is 20 pixels tall at width 120"},
        RefusedCase{{"NoDropInARow"},
                    [](sweep::SweepSettings& s) {
                        s.width = List("40", {40});
                        s.amount = List("1", {1});
                    },
                    Setting::RainAmount,
                    "speed 1 m/s, rain 4.5 m/s, wind 0 m/s, amount 1, view 40 x 18: rain amount 1 puts no drop in a "
                    "row 40 pixels wide"},
        // Every point says "wind" in its description: the setting, not the words, says which.
        RefusedCase{{"CrawlingPerson"}, [](sweep::SweepSettings& s) { s.speed = List("0.00001", {0.00001}); },
                    Setting::PersonSpeed,
                    "speed 1e-05 m/s, rain 4.5 m/s, wind 0 m/s, amount 5, view 120 x 55: person speed 1e-05 m/s is "
                    "too slow to cross in 10000000 steps"},
        RefusedCase{{"HangingRain"}, [](sweep::SweepSettings& s) { s.rainSpeed = List("0.000001", {0.000001}); },
                    Setting::RainSpeed,
                    "speed 1 m/s, rain 1e-06 m/s, wind 0 m/s, amount 5, view 120 x 55: rain speed 1e-06 m/s is too "
                    "slow to settle the field in 10000000 steps"},
        RefusedCase{{"WindNotANumber"}, [](sweep::SweepSettings& s) { s.wind = List("nan", {kNaN}); }, Setting::Wind,
                    "speed 1 m/s, rain 4.5 m/s, wind nan m/s, amount 5, view 120 x 55: wind speed must be a finite "
                    "number of m/s, not nan"},
        RefusedCase{{"NoRepeats"}, [](sweep::SweepSettings& s) { s.repeats = 0; }, Setting::Repeats,
                    "repeats must be at least 1, not 0"},
        RefusedCase{{"NoStep"}, [](sweep::SweepSettings& s) { s.stepMs = 0; }, Setting::StepMs,
                    "speed 1 m/s, rain 4.5 m/s, wind 0 m/s, amount 5, view 120 x 55: the step must be 1 to 1000 ms, "
                    "not 0"},
        RefusedCase{{"TooManyPoints"},
                    [](sweep::SweepSettings& s) {
                        s.speed = *sweep::RangeList(0.001, 2, 0.001);
                        s.rainSpeed = *sweep::RangeList(0.001, 1, 0.001);
                    },
                    Setting::PointCount, "the lists make 2000000 points; at most 1000000 can be swept at once"}),
    CaseName());

TEST(MakePlan, GivesEveryCombinationWithTheSpeedsFastest)
{
    sweep::SweepSettings settings = Small();
    settings.wind = List("-2,2", {-2, 2});
    settings.seed = 9;
    settings.stepMs = 10;
    const experiment::SweepPlan plan = sweep::MakePlan(settings);
    ASSERT_EQ(plan.points.size(), 6u);
    const double speeds[] = {1, 2, 3, 1, 2, 3};
    const double winds[] = {-2, -2, -2, 2, 2, 2};
    for (std::size_t i = 0; i < plan.points.size(); ++i) {
        EXPECT_EQ(plan.points[i].personSpeed, speeds[i]);
        EXPECT_EQ(plan.points[i].windSpeed, winds[i]);
        EXPECT_EQ(plan.points[i].width, 120);
        EXPECT_EQ(plan.points[i].height, 55); // the dialog's proportions
    }
    EXPECT_EQ(plan.repeats, 2);
    EXPECT_EQ(plan.baseSeed, 9u);
    EXPECT_EQ(plan.stepMs, 10);
}

} // namespace
