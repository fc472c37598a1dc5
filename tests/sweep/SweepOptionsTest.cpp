#include "support/ParseWords.h"
#include "support/RefusedCommand.h"
#include "experiment/SweepModes.h"
#include "settings/CsvHeader.h"
#include "settings/MakePlan.h"
#include "support/CaseName.h"
#include "tools/sweep/OptionTable.h"
#include "tools/sweep/SweepOptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using sweep::Command;
using sweep::SweepCommand;
using ::testing::HasSubstr;

using sweeptest::Parse;
using sweeptest::ParseSweep;

TEST(SweepOptions, WithoutOptionsTheDefaultSweepRunsOnTheDialogsView)
{
    const SweepCommand command = ParseSweep({});
    const experiment::SweepPlan plan = sweep::MakePlan(command.settings);
    ASSERT_EQ(plan.points.size(), 20u);
    EXPECT_EQ(plan.repeats, 10);
    EXPECT_EQ(experiment::CrossingCount(plan), 200u);
    EXPECT_EQ(plan.stepMs, 20);
    EXPECT_EQ(plan.baseSeed, 1u);
    for (std::size_t i = 0; i < plan.points.size(); ++i) {
        const experiment::PointSettings& point = plan.points[i];
        EXPECT_EQ(point.personSpeed, 0.5 * static_cast<double>(i + 1));
        EXPECT_EQ(point.rainSpeed, 4.5);
        EXPECT_EQ(point.rainAmount, 5);
        EXPECT_EQ(point.width, 600);
        EXPECT_EQ(point.height, 273);
        EXPECT_EQ(point.windSpeed, 0.0);
    }
    EXPECT_EQ(command.jobs, 0);
    EXPECT_EQ(command.shard.count, 1);
    EXPECT_TRUE(command.outputs.csv.empty());
    EXPECT_TRUE(command.outputs.summary.empty());
    EXPECT_TRUE(command.outputs.plot.empty());
}

// The header's command line is how a CSV says what made it; read back, it must give the
// same sweep, and it must not carry what does not change the rows.
TEST(SweepOptions, TheCommandLineReadsBackAsTheSameSweep)
{
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--speed", "1, 2:6:2", "--rain-speed", "2,9", "--wind", "-2:2:2", "--amount", "1,100", "--width", "120",
         "--height", "55,80", "--repeats", "3", "--seed", "18446744073709551615", "--step-ms", "7"},
        {"--speed=0.1:0.3:0.1", "--jobs", "3", "--shard", "2/5", "--csv", "rows.csv", "--plot", "p.svg", "--quiet"},
    };
    for (const std::vector<std::string>& words : cases) {
        const SweepCommand command = ParseSweep(words);
        const std::string line = command.settings.CommandLine();
        EXPECT_THAT(line, ::testing::Not(::testing::AnyOf(::testing::HasSubstr("--jobs"), ::testing::HasSubstr("--shard"),
                                                          ::testing::HasSubstr("--csv"), ::testing::HasSubstr("--quiet"))));
        const sweep::SweepSettings again = sweep::ParseSettingsCommandLine(line);
        EXPECT_EQ(again.CommandLine(), line);
        const experiment::SweepPlan plan = sweep::MakePlan(command.settings);
        const experiment::SweepPlan planAgain = sweep::MakePlan(again);
        ASSERT_EQ(planAgain.points.size(), plan.points.size()) << line;
        for (std::size_t i = 0; i < plan.points.size(); ++i) {
            EXPECT_EQ(planAgain.points[i].personSpeed, plan.points[i].personSpeed);
            EXPECT_EQ(planAgain.points[i].windSpeed, plan.points[i].windSpeed);
            EXPECT_EQ(planAgain.points[i].height, plan.points[i].height);
        }
        EXPECT_EQ(planAgain.repeats, plan.repeats);
        EXPECT_EQ(planAgain.baseSeed, plan.baseSeed);
        EXPECT_EQ(planAgain.stepMs, plan.stepMs);
    }
}

// Two settings make the same sweep in `Mode`: the same header (every setting spelled, the
// plan's size) and the same points.
template <class Mode, class Make, class Header>
void ExpectSameSweep(const sweep::SweepSettings& a, const sweep::SweepSettings& b, Make make, Header header,
                     const std::string& line)
{
    const typename Mode::Plan plan = make(a);
    const typename Mode::Plan planAgain = make(b);
    EXPECT_EQ(header(b, planAgain), header(a, plan)) << line;
    ASSERT_EQ(planAgain.points.size(), plan.points.size()) << line;
    for (std::size_t i = 0; i < plan.points.size(); ++i) {
        EXPECT_TRUE(Mode::SameCurve(planAgain.points[i], plan.points[i])) << line;
        EXPECT_EQ(planAgain.points[i].personSpeed, plan.points[i].personSpeed) << line;
    }
}

// Every option of either mode, given alone, is spelled in the command line of the header
// and reads back as the same sweep: a setting added to the option table but not to its
// mode's table of settings (settings/PixelSettings.cpp, settings/PhysicalSettings.cpp)
// would not rerun. An option of both modes is tried in each.
TEST(SweepOptions, EveryOptionGivenRerunsFromTheCommandLineInEitherMode)
{
    // A value other than the default for each; the body file is BodyOptionsTest's, and
    // --shard and --jobs decide no rows.
    const std::vector<std::pair<std::string, std::string>> examples = {
        {"--speed", "1,2.5"},    {"--rain-speed", "2,9"},  {"--wind", "1.5"},          {"--amount", "7"},
        {"--width", "120"},      {"--height", "300"},      {"--repeats", "3"},         {"--seed", "9"},
        {"--step-ms", "7"},      {"--rain-rate", "7,20"},  {"--drop-size", "2.5"},     {"--body", "1.6,0.2,0.4"},
        {"--distance", "12.5"},  {"--cross-wind", "1.5"},  {"--umbrella", "0.5,2.1"}, {"--density", "250"},
        {"--body-shape", "ellipse"}, {"--lean", "7.5"},
    };
    std::vector<std::pair<const sweep::SettingOption*, bool>> tried; // the option, physical
    for (const sweep::SettingOption& option : sweep::SettingOptions()) {
        const std::string name = option.name;
        if (name == "--body-file" || name == "--shard" || name == "--jobs")
            continue;
        ASSERT_TRUE(std::any_of(examples.begin(), examples.end(), [&](const auto& e) { return e.first == name; }))
            << name << " has no example here";
        if (option.mode != sweep::OptionMode::Physical)
            tried.push_back({&option, false});
        if (option.mode != sweep::OptionMode::Pixel)
            tried.push_back({&option, true});
    }
    for (const auto& [option, physical] : tried) {
        const auto example = std::find_if(examples.begin(), examples.end(),
                                          [&](const auto& e) { return e.first == option->name; });
        std::vector<std::string> words = {example->first, example->second};
        if (physical && example->first != "--rain-rate")
            words.insert(words.begin(), {"--rain-rate", "10"});
        const SweepCommand command = ParseSweep(words);
        const std::string line = command.settings.CommandLine() + " ";
        EXPECT_THAT(line, HasSubstr(" " + example->first + " " + example->second + " ")) << line;
        const sweep::SweepSettings again = sweep::ParseSettingsCommandLine(line);
        EXPECT_EQ(again.CommandLine() + " ", line);
        if (physical)
            ExpectSameSweep<experiment::WaterMode>(
                command.settings, again, sweep::MakeWaterPlan,
                [](const auto& settings, const auto& plan) { return sweep::WaterCsvHeader(settings, plan); }, line);
        else
            ExpectSameSweep<experiment::HitsMode>(
                command.settings, again, sweep::MakePlan,
                [](const auto& settings, const auto& plan) { return sweep::CsvHeader(settings, plan, std::nullopt); },
                line);
    }
}

// Counts take an exponent as lists do: 1e3 crossings are a thousand.
TEST(SweepOptions, ACountTakesAnExponent)
{
    EXPECT_EQ(ParseSweep({"--repeats", "1e3"}).settings.repeats, 1000);
    EXPECT_EQ(ParseSweep({"--repeats", "1.5e1"}).settings.repeats, 15);
    EXPECT_EQ(ParseSweep({"--repeats", "12"}).settings.repeats, 12);
}

TEST(SweepOptions, PersonSpeedVariesFastestSoThatACurvesPointsAreNeighbours)
{
    const SweepCommand command = ParseSweep({"--speed", "1,2,3", "--rain-speed", "2,9", "--width", "120"});
    const experiment::SweepPlan plan = sweep::MakePlan(command.settings);
    ASSERT_EQ(plan.points.size(), 6u);
    const double speeds[] = {1, 2, 3, 1, 2, 3};
    const double rains[] = {2, 2, 2, 9, 9, 9};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(plan.points[i].personSpeed, speeds[i]);
        EXPECT_EQ(plan.points[i].rainSpeed, rains[i]);
    }
}

using sweeptest::BadCommand;

class BadCommandLine : public ::testing::TestWithParam<BadCommand> {};

// Each is refused before anything runs, with one line that names the option: by the
// reader of the command line, or by the plan its settings make.
TEST_P(BadCommandLine, IsRefusedWithAMessage)
{
    sweeptest::ExpectRefusedInOneLine(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    SweepOptions, BadCommandLine,
    ::testing::Values(
        BadCommand{"ZeroSpeed", {"--speed", "0"}, "--speed"},
        BadCommand{"NegativeRainSpeed", {"--rain-speed=-1"}, "--rain-speed"},
        BadCommand{"AmountAbove100", {"--amount", "1,101"}, "--amount: must be 1 to 100, not 101"},
        BadCommand{"FractionalWidth", {"--width", "120.5"}, "--width"},
        BadCommand{"PersonDoesNotFit", {"--width", "120", "--height", "19"}, "cannot hold the person"},
        BadCommand{"NoDropInARow", {"--width", "40", "--amount", "1"}, "no drop"},
        BadCommand{"ZeroRepeats", {"--repeats", "0"}, "--repeats"},
        BadCommand{"StepOfZeroMs", {"--step-ms", "0"}, "--step-ms"},
        BadCommand{"ShardBeyondCount", {"--shard", "4/3"}, "--shard"},
        BadCommand{"ShardOfZero", {"--shard", "0/3"}, "--shard"},
        BadCommand{"UnknownPlotFormat", {"--plot", "hits.jpg"}, "must end in .png or .svg"},
        BadCommand{"PlotToStandardOutput", {"--plot", "-"}, "--plot"},
        BadCommand{"UnknownOption", {"--fast"}, "unknown option --fast"},
        BadCommand{"MistypedOption", {"--speeds", "1"}, "unknown option --speeds; did you mean --speed?"},
        BadCommand{"MistypedMergeOption", {"merge", "a.csv", "--sumary", "s.csv"}, "did you mean --summary?"},
        BadCommand{"PlotWithoutAName", {"--plot", ".png"}, "\".png\" has no name before its .png or .svg"},
        BadCommand{"EmptyRowsName", {"--csv", ""}, "--csv: give a file name, not an empty one"},
        BadCommand{"EmptyResumeName", {"--resume", ""}, "--resume: give a file name, not an empty one"},
        BadCommand{"CompareBeyondARun", {"--compare", "1,1000"}, "--compare: give two different speeds of 0.01 to 15"},
        BadCommand{"CompareBelowAShuffle", {"--compare", "0.001,2"}, "0.01 to 15"},
        BadCommand{"CompareWithSpeeds", {"--compare", "1,2", "--speed", "3:5:1"}, "give no --speed with it"},
        BadCommand{"BestWithJson", {"--best", "--json", "b.json"}, "writes no --csv, --summary, --plot or --json"},
        BadCommand{"ResumeWithBest", {"--resume", "t.csv", "--best"}, "--best is an answer of its own"},
        BadCommand{"RepeatsOfAFraction", {"--repeats", "2.5e0"}, "--repeats: \"2.5e0\" is not a whole number"},
        BadCommand{"RepeatsBeyondTheCap", {"--repeats", "1e7"}, "--repeats: must be 1 to 1000000, not 1e7"},
        BadCommand{"MergeWithSweepOptions", {"merge", "a.csv", "--speed", "3"}, "--speed"},
        BadCommand{"MergeWithoutFiles", {"merge"}, "shards"},
        // Words that say what is wrong, in the user's terms.
        BadCommand{"NegativeSeed", {"--seed", "-1"}, "--seed: must be 0 to 18446744073709551615, not -1"},
        BadCommand{"ShardOfLetters", {"--shard", "a/b"}, "\"a/b\" is not K/N"},
        BadCommand{"ShardOfOneLetter", {"--shard", "2/b"}, "\"2/b\" is not K/N"},
        BadCommand{"AnOptionTwice", {"--repeats", "2", "--repeats", "3"}, "--repeats is given more than once"},
        BadCommand{"OnePixelWide", {"--width", "1"},
                   "view 1 x 0: a view 1 pixel wide makes the person narrower than a pixel"},
        BadCommand{"JsonAndRowsBothToStandardOutput", {"--csv", "-", "--json", "-"}, "only one of"}),
    CaseName());

TEST(SweepOptions, HelpAndVersionAreInformationNotErrors)
{
    const Command help = Parse({"--help"});
    ASSERT_TRUE(std::holds_alternative<sweep::InfoCommand>(help));
    EXPECT_THAT(std::get<sweep::InfoCommand>(help).text, ::testing::HasSubstr("--rain-speed"));
    const Command version = Parse({"--version"});
    ASSERT_TRUE(std::holds_alternative<sweep::InfoCommand>(version));
    EXPECT_THAT(std::get<sweep::InfoCommand>(version).text, ::testing::StartsWith("showerwalk-sweep 1."));
}

} // namespace
