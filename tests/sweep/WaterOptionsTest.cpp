#include "support/ParseWords.h"
#include "support/RefusedCommand.h"
#include "support/CaseName.h"

#include "crossingcsv/WaterCsv.h"
#include "settings/CsvHeader.h"
#include "settings/MakePlan.h"
#include "tools/sweep/Merge.h"
#include "tools/sweep/OptionTable.h"
#include "tools/sweep/SweepOptions.h"
#include "tools/sweep/SummaryTable.h"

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

TEST(WaterOptions, RainRateChoosesThePhysicalModeWithARealBodyAndAHundredMetres)
{
    const SweepCommand command = ParseSweep({"--rain-rate", "10"});
    ASSERT_TRUE(command.settings.water);
    const experiment::WaterPlan plan = sweep::MakeWaterPlan(command.settings);
    ASSERT_EQ(plan.points.size(), 20u);
    for (const experiment::WaterPoint& point : plan.points) {
        EXPECT_EQ(point.rainRate, 10.0);
        EXPECT_EQ(point.dropDiameter, 0.0); // Marshall-Palmer
        EXPECT_EQ(point.distance, 100.0);
        EXPECT_EQ(point.body.height, 1.7);
        EXPECT_EQ(point.body.depth, 0.25);
        EXPECT_EQ(point.body.breadth, 0.43);
        EXPECT_EQ(point.windSpeed, 0.0);
        EXPECT_EQ(point.crossWind, 0.0);
    }
    EXPECT_FALSE(ParseSweep({}).settings.water);
}

TEST(WaterOptions, SpeedVariesFastestThenWindThenCrossWindThenRainRate)
{
    const SweepCommand command = ParseSweep({"--rain-rate", "5,50", "--speed", "1,2", "--wind=-1,1", "--cross-wind",
                                             "0,3", "--drop-size", "2.5", "--body", "1.8, 0.3, 0.5", "--distance", "40"});
    const experiment::WaterPlan plan = sweep::MakeWaterPlan(command.settings);
    ASSERT_EQ(plan.points.size(), 16u);
    for (std::size_t i = 0; i < plan.points.size(); ++i) {
        const experiment::WaterPoint& point = plan.points[i];
        EXPECT_EQ(point.personSpeed, i % 2 == 0 ? 1.0 : 2.0);
        EXPECT_EQ(point.windSpeed, (i / 2) % 2 == 0 ? -1.0 : 1.0);
        EXPECT_EQ(point.crossWind, (i / 4) % 2 == 0 ? 0.0 : 3.0);
        EXPECT_EQ(point.rainRate, i / 8 == 0 ? 5.0 : 50.0);
        EXPECT_EQ(point.dropDiameter, 2.5);
        EXPECT_EQ(point.body.breadth, 0.5);
        EXPECT_EQ(point.distance, 40.0);
    }
}

TEST(WaterOptions, TheCommandLineReadsBackAsTheSameSweep)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--rain-rate", "10"},
        {"--rain-rate", "1:5:2", "--speed", "1,4", "--wind=-2", "--cross-wind=-1,1", "--drop-size", "3",
         "--body", "1.6,0.2,0.4", "--distance", "12.5", "--repeats", "4", "--seed", "9", "--step-ms", "50"},
        {"--rain-rate", "10", "--density", "250", "--step-ms", "1000"},
    };
    for (const std::vector<std::string>& words : cases) {
        const SweepCommand command = ParseSweep(words);
        const std::string line = command.settings.CommandLine();
        const sweep::SweepSettings again = sweep::ParseSettingsCommandLine(line);
        EXPECT_EQ(again.CommandLine(), line);
        const experiment::WaterPlan plan = sweep::MakeWaterPlan(command.settings);
        const experiment::WaterPlan planAgain = sweep::MakeWaterPlan(again);
        ASSERT_EQ(planAgain.points.size(), plan.points.size()) << line;
        for (std::size_t i = 0; i < plan.points.size(); ++i)
            EXPECT_TRUE(experiment::SameWaterCurve(plan.points[i], planAgain.points[i])) << line;
        EXPECT_EQ(planAgain.repeats, plan.repeats);
        EXPECT_EQ(planAgain.stepMs, plan.stepMs);
        EXPECT_EQ(planAgain.dropsPerM2, plan.dropsPerM2);
    }
    // The density is the plan's; a sweep that gives none reads as before.
    EXPECT_EQ(sweep::MakeWaterPlan(ParseSweep({"--rain-rate", "10", "--density", "250"}).settings).dropsPerM2, 250.0);
    EXPECT_THAT(ParseSweep({"--rain-rate", "10"}).settings.CommandLine(), ::testing::Not(HasSubstr("--density")));
}

// The physical mode's path test meets every drop at any step: a second's step at a walk
// or a sprint is a sweep of its own, not the pixel mode's refusal.
TEST(WaterOptions, AnyStepOfTheToolsRangeIsTakenInThePhysicalMode)
{
    for (const char* speed : {"1.5", "12"})
        EXPECT_EQ(ParseSweep({"--rain-rate", "10", "--speed", speed, "--step-ms", "1000"}).settings.stepMs, 1000);
    EXPECT_THROW(ParseSweep({"--rain-rate", "10", "--step-ms", "1001"}), sweep::UsageError);
}

using sweeptest::BadCommand;

class BadWaterCommandLine : public ::testing::TestWithParam<BadCommand> {};

// Each mode refuses the other's options, and bad physical values, with one line.
TEST_P(BadWaterCommandLine, IsRefusedWithOneLine)
{
    sweeptest::ExpectRefusedInOneLine(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    WaterOptions, BadWaterCommandLine,
    ::testing::Values(
        BadCommand{"AmountInThePhysicalMode", {"--rain-rate", "10", "--amount", "5"}, "--amount belongs to the pixel mode"},
        BadCommand{"RainSpeedInThePhysicalMode", {"--rain-rate", "10", "--rain-speed", "4"}, "--rain-speed belongs"},
        BadCommand{"WidthInThePhysicalMode", {"--width", "120", "--rain-rate", "10"}, "--width belongs"},
        BadCommand{"BodyInThePixelMode", {"--body", "1.7,0.25,0.43"}, "--body belongs to the physical mode"},
        BadCommand{"CrossWindInThePixelMode", {"--cross-wind", "2"}, "--cross-wind belongs"},
        BadCommand{"DistanceInThePixelMode", {"--distance", "50"}, "--distance belongs"},
        BadCommand{"DropSizeInThePixelMode", {"--drop-size", "2"}, "--drop-size belongs"},
        BadCommand{"ZeroRainRate", {"--rain-rate", "0,10"}, "rain rate"},
        BadCommand{"BodyOfTwoSides", {"--rain-rate", "10", "--body", "1.7,0.25"}, "--body: give height,depth,breadth"},
        BadCommand{"FlatBody", {"--rain-rate", "10", "--body", "1.7,0,0.4"}, "the body's height, depth and breadth"},
        BadCommand{"TinyDrops", {"--rain-rate", "10", "--drop-size", "0.05"}, "--drop-size: one diameter must be 0.2 to 6 mm"},
        BadCommand{"DropsBeyondTheSpectrum", {"--rain-rate", "10", "--drop-size", "6.5"}, "must be 0.2 to 6 mm (or marshall-palmer), not 6.5"},
        BadCommand{"ZeroIsNotTheSpectrum", {"--rain-rate", "10", "--drop-size", "0"}, "must be 0.2 to 6 mm (or marshall-palmer), not 0"},
        BadCommand{"NoSimulatedDrops", {"--rain-rate", "10", "--density", "0"}, "--density: give 1 to 100000 simulated drops per m^2, not 0"},
        BadCommand{"DensityBeyondItsRange", {"--rain-rate", "10", "--density", "2e5"}, "--density: give 1 to 100000"},
        BadCommand{"DensityInThePixelMode", {"--density", "500"}, "--density belongs to the physical mode"},
        BadCommand{"UnknownSpectrum", {"--rain-rate", "10", "--drop-size", "gamma"}, "give marshall-palmer or one diameter"},
        BadCommand{"ZeroDistance", {"--rain-rate", "10", "--distance", "0"}, "--distance"},
        BadCommand{"NaNCrossWind", {"--rain-rate", "10", "--cross-wind", "nan"}, "--cross-wind"},
        BadCommand{"MergeWithRainRate", {"merge", "a.csv", "--rain-rate", "10"}, "--rain-rate"}),
    CaseName());

// The table says what the rain is (its water content, drops and fall speed, the
// intercept the rate needs) and that the side face is computed.
TEST(WaterOptions, TheTableNamesTheRainAndTheComputedSide)
{
    const SweepCommand command = ParseSweep({"--rain-rate", "10", "--speed", "1,2", "--repeats", "2"});
    const experiment::WaterPlan plan = sweep::MakeWaterPlan(command.settings);
    const std::string table = sweep::SummaryTable(command.settings, plan, {}, {}, 0, 4);
    EXPECT_THAT(table, HasSubstr("liquid water 0.5267 g/m^3"));
    EXPECT_THAT(table, HasSubstr("drops per m^3, mass-weighted fall speed 5.274 m/s"));
    EXPECT_THAT(table, HasSubstr("+16.3 %"));
    EXPECT_THAT(table, HasSubstr("side: computed, not simulated"));
    EXPECT_THAT(sweep::WaterCsvHeader(command.settings, plan), HasSubstr("# water_side_ml: computed, not simulated"));
}

// A physical sweep's file handed to merge says why there is nothing to merge.
// A physical sweep's file is read as one, and merged only as one: the pixel mode's merge
// refuses it rather than read its rows as hits.
TEST(WaterOptions, MergeTellsAPhysicalSweepFromAPixelOne)
{
    const SweepCommand command = ParseSweep({"--rain-rate", "10", "--speed", "1", "--repeats", "1"});
    const experiment::WaterPlan plan = sweep::MakeWaterPlan(command.settings);
    const std::string text = sweep::WaterCsvHeader(command.settings, plan) + sweep::WaterCrossingColumns();
    const sweep::SweepFile file = sweep::ParseSweepFile("water.csv", text);
    EXPECT_TRUE(file.physical);
    try {
        sweep::MergeShards<experiment::HitsMode>({file});
        FAIL() << "accepted";
    } catch (const sweep::CsvError& error) {
        EXPECT_THAT(error.what(), HasSubstr("not of the mode of its rows"));
    }
}

} // namespace
