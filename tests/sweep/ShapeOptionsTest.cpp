#include "support/ParseWords.h"
#include "support/RefusedCommand.h"
#include "support/CaseName.h"

#include "crossingcsv/WaterCsv.h"
#include "bodies/ShapeTheory.h"
#include "settings/MakePlan.h"
#include "settings/RefusedSetting.h"
#include "tools/sweep/BestAnswer.h"
#include "tools/sweep/SweepOptions.h"
#include "tools/sweep/SummaryTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using sweep::Command;
using sweep::SweepCommand;
using ::testing::HasSubstr;

using sweeptest::Parse;
using sweeptest::ParseSweep;

// What the options make: the points' shape, and a command line that gives them back (and
// leaves a box's sweep's as it was).
TEST(ShapeOptions, ShapeLeanAndUmbrellaReachEveryPointAndTheCommandLine)
{
    const SweepCommand box = ParseSweep({"--rain-rate", "10"});
    EXPECT_EQ(box.settings.CommandLine().find("--body-shape"), std::string::npos);
    EXPECT_EQ(box.settings.CommandLine().find("--umbrella"), std::string::npos);
    const SweepCommand command =
        ParseSweep({"--rain-rate", "10", "--lean", "12.5", "--umbrella", "0.5, 2.1", "--speed", "1,2"});
    const experiment::WaterPlan plan = sweep::MakeWaterPlan(command.settings);
    ASSERT_EQ(plan.points.size(), 2u);
    for (const experiment::WaterPoint& point : plan.points) {
        EXPECT_EQ(point.shape, experiment::BodyShapeKind::Box);
        EXPECT_EQ(point.lean, 12.5);
        EXPECT_EQ(point.umbrellaRadius, 0.5);
        EXPECT_EQ(point.umbrellaHeight, 2.1);
    }
    EXPECT_THAT(command.settings.CommandLine(), HasSubstr("--lean 12.5 --umbrella 0.5,2.1"));
    const SweepCommand again = ParseSweep({"--rain-rate", "10", "--body-shape", "figure"});
    EXPECT_EQ(sweep::MakeWaterPlan(again.settings).points.front().shape, experiment::BodyShapeKind::Figure);
    EXPECT_THAT(again.settings.CommandLine(), HasSubstr("--body-shape figure"));
}

struct RefusalCase : NamedCase {
    std::vector<std::string> words;
    std::string message;
};

class ShapeRefusal : public ::testing::TestWithParam<RefusalCase> {};

// One clear line for each combination that cannot be; MakeWaterPlan's refusals name the
// point, so only their ends are compared.
TEST_P(ShapeRefusal, IsOneLine)
{
    sweeptest::ExpectRefusedInOneLine(GetParam().words, GetParam().message);
}

const RefusalCase kRefusals[] = {
    {{"LeanOnAnEllipse"}, {"--rain-rate", "10", "--body-shape", "ellipse", "--lean", "10"},
     "a lean is for the box only, not the ellipse"},
    {{"LeanOnTheFigure"}, {"--rain-rate", "10", "--body-shape", "figure", "--lean", "-5"},
     "a lean is for the box only, not the figure"},
    {{"UmbrellaUnderTheHead"}, {"--rain-rate", "10", "--umbrella", "0.5,1.5"},
     "the umbrella at 1.5 m must be above the body's top (1.7 m)"},
    {{"UmbrellaOneNumber"}, {"--rain-rate", "10", "--umbrella", "0.5"}, "--umbrella: give the half-width and the height"},
    {{"UnknownShape"}, {"--rain-rate", "10", "--body-shape", "cylinder"}, "--body-shape: give box, ellipse or figure"},
    {{"LeanTooFar"}, {"--rain-rate", "10", "--lean", "80"}, "lean must be at most 60 degrees"},
    {{"UmbrellaInThePixelMode"}, {"--umbrella", "0.5,2"}, "--umbrella belongs to the physical mode"},
    {{"BestWithShards"}, {"--best", "--shard", "1/2"}, "--best takes no --shard"},
    {{"BestAndCompare"}, {"--rain-rate", "10", "--best", "--compare", "1,2"}, "give one of them"},
    {{"BestWithACsv"}, {"--rain-rate", "10", "--best", "--csv", "-"}, "writes no --csv"},
    {{"CompareOneSpeed"}, {"--rain-rate", "10", "--compare", "2"}, "--compare: give two different speeds"},
    {{"CompareTheSameSpeed"}, {"--rain-rate", "10", "--compare", "2,2"}, "--compare: give two different speeds"},
};
INSTANTIATE_TEST_SUITE_P(Table, ShapeRefusal, ::testing::ValuesIn(kRefusals), CaseName());

// The shape's columns sit with the body's, the umbrella's water with the faces'.
TEST(ShapeOptions, ColumnsNameTheShapeAndTheUmbrellasWater)
{
    const SweepCommand command =
        ParseSweep({"--rain-rate", "10", "--body-shape", "ellipse", "--umbrella", "0.4,2", "--speed", "3"});
    const experiment::WaterPlan plan = sweep::MakeWaterPlan(command.settings);
    experiment::WaterCrossingResult result;
    result.taken.front = 1.0;
    result.taken.umbrella = 7.25;
    ASSERT_EQ(sweep::ShapeColumnsOf(plan), sweep::ShapeColumns::Shown);
    const std::string row = sweep::WaterCrossingRow(plan, result, sweep::ShapeColumns::Shown);
    const std::string columns = sweep::WaterCrossingColumns(sweep::ShapeColumns::Shown);
    EXPECT_THAT(columns, HasSubstr("body_breadth,body_shape,lean,umbrella_radius,umbrella_height,distance"));
    EXPECT_THAT(columns, HasSubstr("water_side_ml,water_umbrella_ml,seconds"));
    // As many fields as columns.
    EXPECT_EQ(std::count(row.begin(), row.end(), ','), std::count(columns.begin(), columns.end(), ','));
    EXPECT_THAT(row, HasSubstr(",0.43,ellipse,0,0.4,2,100,"));
    EXPECT_THAT(row, HasSubstr(",0,7.25,0,")); // side 0, umbrella 7.25, seconds 0
    EXPECT_THAT(sweep::WaterSummaryColumns(sweep::ShapeColumns::Shown),
                HasSubstr("water_side_ml,water_umbrella_ml,predicted_water_ml"));
    // The plain box keeps the columns it had, even named: --body-shape box.
    const SweepCommand box = ParseSweep({"--rain-rate", "10", "--body-shape", "box"});
    EXPECT_EQ(sweep::ShapeColumnsOf(sweep::MakeWaterPlan(box.settings)), sweep::ShapeColumns::Left);
    EXPECT_EQ(sweep::WaterCrossingColumns().find("body_shape"), std::string::npos);
}

// --best for an ellipse under a tail wind lands on s + a^2 u^2 / (c^2 s); in still air the
// driest speed lies beyond the range's fast end.
TEST(ShapeOptions, BestFindsTheEllipsesDriestSpeedAndSaysWhenItLiesBeyond)
{
    const SweepCommand ellipse = ParseSweep({"--rain-rate", "10", "--drop-size", "2", "--body-shape", "ellipse",
                                             "--wind", "2", "--speed", "1:6:0.5", "--distance", "20", "--best"});
    const experiment::WaterPlan plan = sweep::MakeWaterPlan(ellipse.settings);
    const std::string text = sweep::BestSpeedLines(plan, 4, nullptr);
    const double expected =
        *experiment::EllipseDriestSpeed(0.125, 0.85, experiment::FallSpeedOfDrop(2.0), 2.0); // 2.46 m/s
    const std::size_t at = text.find(" m/s by the theory");
    ASSERT_NE(at, std::string::npos) << text;
    const double theory = std::stod(text.substr(text.rfind(' ', at - 1) + 1));
    EXPECT_NEAR(theory, expected, 0.005) << text;
    const std::size_t crossings = text.find("crossings: ");
    ASSERT_NE(crossings, std::string::npos) << text;
    EXPECT_NEAR(std::stod(text.substr(crossings + 11)), expected, 0.15) << text;
    EXPECT_THAT(text, HasSubstr("the theory's speed inside"));

    const SweepCommand still = ParseSweep({"--rain-rate", "10", "--speed", "1:8:1", "--distance", "20", "--best"});
    const std::string beyond = sweep::BestSpeedLines(sweep::MakeWaterPlan(still.settings), 4, nullptr);
    EXPECT_THAT(beyond, HasSubstr("beyond the range, at 8 m/s or faster"));
    const SweepCommand one = ParseSweep({"--rain-rate", "10", "--speed", "2", "--best"});
    EXPECT_THROW(sweep::BestSpeedLines(sweep::MakeWaterPlan(one.settings), 4, nullptr), sweep::UsageError);
}

// In the pixel mode, in hits: under a tail wind of 3 m/s (h s > w u) the fewest are at the
// wind's speed, on the theory and in the crossings; the steady-density theory is the curve.
TEST(ShapeOptions, BestInThePixelModeFindsTheTailWindsSpeed)
{
    const SweepCommand command = ParseSweep({"--wind", "3", "--speed", "1:6:0.5", "--width", "300", "--best"});
    const std::string text = sweep::BestSpeedLines(sweep::MakePlan(command.settings), 4, nullptr);
    EXPECT_THAT(text, HasSubstr(" m/s: 3.00 m/s by the theory ("));
    const std::size_t crossings = text.find("crossings: ");
    ASSERT_NE(crossings, std::string::npos) << text;
    EXPECT_NEAR(std::stod(text.substr(crossings + 11)), 3.0, 0.05) << text;
    EXPECT_THAT(text, HasSubstr(" hits)"));
    const SweepCommand still = ParseSweep({"--width", "300", "--compare", "7.5,8"}); // --compare takes no --speed
    const std::string close = sweep::CompareLines(sweep::MakePlan(still.settings), *still.compare, 4, nullptr);
    EXPECT_THAT(close, HasSubstr("hits"));
}

// The table says how fast the box may walk under its umbrella and stay dry: for 2 mm drops
// (6.55 m/s) under 0.5 m at 2 m, 6.55 x 0.375 / 2 = 1.23 m/s; with the spectrum its
// slowest drops decide, and the mass-weighted fall speed is told beside them.
TEST(ShapeOptions, TheTableTellsTheUmbrellasDrySpeed)
{
    const SweepCommand one = ParseSweep({"--rain-rate", "10", "--drop-size", "2", "--umbrella", "0.5,2"});
    const std::string table =
        sweep::SummaryTable(one.settings, sweep::MakeWaterPlan(one.settings), {}, {}, 0, 0);
    EXPECT_THAT(table, HasSubstr("Umbrella, rain 10 mm/h, wind 0 m/s: the box stays dry up to 1.23 m/s"));
    const SweepCommand spectrum = ParseSweep({"--rain-rate", "10", "--umbrella", "0.5,2", "--wind", "1"});
    const std::string mixed =
        sweep::SummaryTable(spectrum.settings, sweep::MakeWaterPlan(spectrum.settings), {}, {}, 0, 0);
    // The spectrum's slowest drops (0.25 mm, 0.785 m/s) keep the box dry only within
    // 0.147 m/s of the tail wind's speed, both ends told; the mass-weighted fall speed's
    // band is the front's for most of the water.
    EXPECT_THAT(mixed, HasSubstr("the box stays dry from 0.85 to 1.15 m/s (its slowest drops, 0.78 m/s)"));
    EXPECT_THAT(mixed, HasSubstr("its front stays dry from 0.01 to 1.99 m/s"));
    // Under a head wind no speed is dry: no "dry up to" a speed below zero.
    const SweepCommand head = ParseSweep({"--rain-rate", "10", "--umbrella", "0.5,2", "--wind=-2"});
    const std::string headTable = sweep::SummaryTable(head.settings, sweep::MakeWaterPlan(head.settings), {}, {}, 0, 0);
    EXPECT_THAT(headTable, HasSubstr("wind -2 m/s: the box is dry at no speed"));
    EXPECT_THAT(headTable, ::testing::Not(HasSubstr("up to -")));
    // Where the answer stops being exact, the table says so; without a cross wind it does not.
    EXPECT_THAT(headTable, ::testing::Not(HasSubstr("cross wind: not exact")));
    const SweepCommand across = ParseSweep({"--rain-rate", "10", "--umbrella", "0.5,2", "--cross-wind", "0,1"});
    EXPECT_THAT(sweep::SummaryTable(across.settings, sweep::MakeWaterPlan(across.settings), {}, {}, 0, 0),
                HasSubstr("Umbrella in a cross wind: not exact"));
    const SweepCommand ellipse = ParseSweep({"--rain-rate", "10", "--umbrella", "0.5,2", "--body-shape", "ellipse"});
    EXPECT_THAT(sweep::SummaryTable(ellipse.settings, sweep::MakeWaterPlan(ellipse.settings), {}, {}, 0, 0),
                ::testing::Not(HasSubstr("stays dry")));
}

TEST(ShapeOptions, CompareSaysWhetherTheFasterIsDrierBeyondDoubt)
{
    const SweepCommand command = ParseSweep({"--rain-rate", "10", "--distance", "20", "--compare", "5,1.5"});
    const std::string text =
        sweep::CompareLines(sweep::MakeWaterPlan(command.settings), *command.compare, 4, nullptr);
    EXPECT_THAT(text, HasSubstr("5.00 m/s takes -"));
    EXPECT_THAT(text, HasSubstr("the faster is drier beyond doubt"));
}

} // namespace
