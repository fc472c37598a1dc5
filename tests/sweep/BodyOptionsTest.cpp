#include "crossingcsv/WaterCsv.h"
#include "settings/MakePlan.h"
#include "tools/sweep/BestAnswer.h"
#include "tools/sweep/SweepOptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

using sweep::Command;
using sweep::SweepCommand;
using ::testing::HasSubstr;

Command Parse(std::vector<std::string> words)
{
    words.insert(words.begin(), "showerwalk-sweep");
    std::vector<const char*> argv;
    for (const std::string& word : words)
        argv.push_back(word.c_str());
    return sweep::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

SweepCommand ParseSweep(std::vector<std::string> words)
{
    Command command = Parse(std::move(words));
    EXPECT_TRUE(std::holds_alternative<SweepCommand>(command));
    return std::get<SweepCommand>(command);
}

std::string Written(const std::string& name, const std::string& text)
{
    const std::string path = ::testing::TempDir() + "showerwalk_body_options_" + name;
    std::ofstream(path) << text;
    return path;
}

const char* const kOneBox = R"({ "stride_m": 1.2, "parts": [
  { "name": "torso", "box": { "centre": [0, 0, 0.9], "edges": [[0.3, 0, 0], [0, 0.4, 0], [0, 0, 1.8]] } } ] })";

TEST(BodyOptions, TheWalkerIsScaledToTheBodysHeightAndNamedInTheCommandLine)
{
    const SweepCommand tall = ParseSweep({"--rain-rate", "10", "--body-shape", "walker", "--body", "1.9,0.25,0.43"});
    const SweepCommand usual = ParseSweep({"--rain-rate", "10", "--body-shape", "walker"});
    const experiment::WaterPlan plan = sweep::MakeWaterPlan(tall.settings);
    ASSERT_TRUE(plan.points.front().body3d);
    EXPECT_EQ(plan.points.front().body3d->name, "walker");
    EXPECT_NEAR(plan.points.front().body3d->strideM / usual.settings.water->body3d.value->strideM, 1.9 / 1.7, 1e-12);
    const std::string line = tall.settings.CommandLine();
    EXPECT_THAT(line, HasSubstr("--body 1.9,0.25,0.43 --body-shape walker"));
    const sweep::SweepSettings again = sweep::ParseSettingsCommandLine(line);
    EXPECT_EQ(again.CommandLine(), line);
    EXPECT_EQ(again.water->body3d.value->strideM, tall.settings.water->body3d.value->strideM);
}

TEST(BodyOptions, ABodyFileHoldsItsOwnSizesAndComesBackFromTheCommandLine)
{
    const std::string path = Written("one_box.json", kOneBox);
    const SweepCommand command = ParseSweep({"--rain-rate", "10", "--body-file", path});
    const experiment::WaterPlan plan = sweep::MakeWaterPlan(command.settings);
    ASSERT_TRUE(plan.points.front().body3d);
    EXPECT_EQ(plan.points.front().body3d->strideM, 1.2);
    const std::string line = command.settings.CommandLine();
    EXPECT_THAT(line, HasSubstr("--body-file " + path));
    EXPECT_EQ(line.find("--body "), std::string::npos);
    EXPECT_EQ(sweep::ParseSettingsCommandLine(line).CommandLine(), line);
}

TEST(BodyOptions, RowsOfA3DBodyHaveTheWaterByPartAndABoxsRowsDoNot)
{
    const experiment::WaterPlan box = sweep::MakeWaterPlan(ParseSweep({"--rain-rate", "10"}).settings);
    EXPECT_EQ(sweep::ShapeColumnsOf(box), sweep::ShapeColumns::Left);
    const experiment::WaterPlan plan =
        sweep::MakeWaterPlan(ParseSweep({"--rain-rate", "10", "--body-shape", "runner", "--distance", "5",
                                         "--repeats", "1"}).settings);
    ASSERT_EQ(sweep::ShapeColumnsOf(plan), sweep::ShapeColumns::Parts);
    const std::string columns = sweep::WaterCrossingColumns(sweep::ShapeColumns::Parts);
    EXPECT_THAT(columns, HasSubstr("water_umbrella_ml,water_head_ml,water_torso_ml,water_arms_ml,water_legs_ml,"));
    EXPECT_THAT(sweep::WaterSummaryColumns(sweep::ShapeColumns::Parts), HasSubstr("water_legs_ml,predicted"));
    const experiment::WaterCrossingResult result = experiment::RunWaterCrossing(plan, 0);
    const std::string row = sweep::WaterCrossingRow(plan, result, sweep::ShapeColumns::Parts);
    EXPECT_EQ(std::count(row.begin(), row.end(), ','), std::count(columns.begin(), columns.end(), ','));
    EXPECT_THAT(row, HasSubstr(",runner,"));
    // The parts' water is the body's.
    double parts = 0.0;
    for (const double water : result.taken.byPart)
        parts += water;
    EXPECT_NEAR(parts, result.taken.Total(), 1e-9 * result.taken.Total());
    EXPECT_GT(result.taken.byPart[0], 0.0);
}

const char* const kBadArm =
    R"({ "stride_m": 1, "parts": [ { "name": "arm", "sphere": { "centre": [0, 0, 1], "radius": -1 } } ] })";

struct Refused {
    const char* name;
    std::vector<std::string> words; // "{box}" and "{bad}": a good and a bad body file
    const char* message;            // a part of the one line
};

void PrintTo(const Refused& c, std::ostream* out)
{
    *out << c.name;
}

class BodyRefusal : public ::testing::TestWithParam<Refused> {};

TEST_P(BodyRefusal, IsAUsageErrorOfOneLine)
{
    const Refused& c = GetParam();
    // Written here, under the case's own names: every case runs in a process of its own,
    // all of them at once.
    std::vector<std::string> words = c.words;
    for (std::string& word : words) {
        if (word == "{box}")
            word = Written(std::string(c.name) + "_box.json", kOneBox);
        else if (word == "{bad}")
            word = Written(std::string(c.name) + "_bad.json", kBadArm);
    }
    try {
        Parse(words);
        ADD_FAILURE() << "accepted";
    } catch (const sweep::UsageError& error) {
        EXPECT_THAT(error.what(), HasSubstr(c.message));
        EXPECT_EQ(std::string(error.what()).find('\n'), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BodyRefusal,
    ::testing::Values(
        Refused{"body_beside_a_file", {"--rain-rate", "10", "--body-file", "{box}", "--body", "1.8,0.3,0.4"},
                "the file's sizes hold"},
        Refused{"bad_file", {"--rain-rate", "10", "--body-file", "{bad}"},
                "part \"arm\", key \"radius\": a negative radius"},
        Refused{"missing_file", {"--rain-rate", "10", "--body-file", "/nonexistent/body.json"}, "cannot be read"},
        Refused{"file_in_the_pixel_mode", {"--body-file", "{box}"}, "physical mode"},
        Refused{"lean_on_the_walker", {"--rain-rate", "10", "--body-shape", "walker", "--lean", "5"},
                "leans by its own joints"},
        Refused{"compare_same_speed", {"--rain-rate", "10", "--compare", "walker@2,runner@2"}, "different speeds"},
        Refused{"compare_unknown_body", {"--rain-rate", "10", "--compare", "walker@1.4,horse@4"}, "walker or runner"},
        Refused{"compare_bodies_beside_a_body", {"--rain-rate", "10", "--body-shape", "runner", "--compare",
                                                 "walker@1.4,runner@4"}, "the bodies are named in it"},
        Refused{"compare_bodies_in_the_pixel_mode", {"--compare", "walker@1.4,runner@4"}, "physical mode"}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST(BodyOptions, TheWalkerAndTheRunnerAreComparedAtTheirOwnSpeedsOnCommonSeeds)
{
    const SweepCommand command =
        ParseSweep({"--rain-rate", "40", "--compare", "walker@1.4,runner@4", "--distance", "10", "--repeats", "3"});
    ASSERT_TRUE(command.compareBodies);
    EXPECT_EQ(command.compareBodies->second.body, "runner");
    EXPECT_EQ(command.compareBodies->second.speed, 4.0);
    const std::string text = sweep::CompareBodiesLines(sweep::MakeWaterPlan(command.settings), *command.compareBodies,
                                                       2, nullptr);
    EXPECT_THAT(text, HasSubstr("walker at 1.4 m/s against runner at 4 m/s (1.7 m, rain 40 mm/h"));
    EXPECT_THAT(text, HasSubstr("3 pairs on common seeds"));
    EXPECT_THAT(text, HasSubstr("; runner/walker 0."));
}

} // namespace
