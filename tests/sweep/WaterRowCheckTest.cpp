// Merge and --resume read a physical sweep's rows back believing nothing they can work
// out again: the settings, step, repeat, seed, total and prediction must be what the plan
// gives the crossing, and the water it took, which only the run knew, must at least be
// water (finite, not negative). Every shape of row (the box, a shaped body with its
// umbrella's water, a body in 3-D with its water by part) reads back as it was written.
#include "support/CaseName.h"
#include "support/ParseWords.h"

#include "crossingcsv/WaterCsv.h"
#include "settings/MakePlan.h"
#include "tools/sweep/CheckedRow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using sweeptest::ParseSweep;

struct WrittenSweep {
    experiment::WaterPlan plan;
    std::vector<experiment::WaterCrossingResult> results;
    std::vector<std::string> rows;
    std::string columns;
};

// A small, quick sweep: two points, two crossings each, a thin rain over a short walk.
WrittenSweep Run(const std::vector<std::string>& shape)
{
    std::vector<std::string> words = {"--rain-rate", "10", "--speed", "1,2", "--repeats", "2",
                                      "--distance", "3", "--density", "50"};
    words.insert(words.end(), shape.begin(), shape.end());
    WrittenSweep sweep;
    sweep.plan = sweep::MakeWaterPlan(ParseSweep(words).settings);
    const sweep::ShapeColumns shapes = sweep::ShapeColumnsOf(sweep.plan);
    sweep.columns = sweep::WaterCrossingColumns(shapes);
    for (std::size_t i = 0; i < experiment::CrossingCount(sweep.plan); ++i) {
        sweep.results.push_back(experiment::RunWaterCrossing(sweep.plan, i));
        sweep.rows.push_back(sweep::WaterCrossingRow(sweep.plan, sweep.results.back(), shapes));
    }
    return sweep;
}

// Each shape's sweep, run once for all the cases.
const WrittenSweep& Written(const std::vector<std::string>& shape)
{
    if (shape.empty()) {
        static const WrittenSweep box = Run(shape);
        return box;
    }
    if (shape.front() == "--umbrella") {
        static const WrittenSweep umbrella = Run(shape);
        return umbrella;
    }
    static const WrittenSweep walker = Run(shape);
    return walker;
}

// `row` with the field under column `name` replaced by `value`.
std::string WithColumn(const std::string& row, const std::string& columns, std::string_view name,
                       const std::string& value)
{
    const std::vector<std::string_view> names = sweep::RowFields(columns);
    const std::vector<std::string_view> fields = sweep::RowFields(row);
    std::string edited;
    for (std::size_t c = 0; c < fields.size(); ++c)
        edited += (c == 0 ? "" : ",") + (names[c] == name ? value : std::string(fields[c]));
    return edited + '\n';
}

TEST(WaterRowCheck, EveryShapeOfRowReadsBackAsTheCrossingItWasWritten)
{
    for (const std::vector<std::string>& shape :
         {std::vector<std::string>{}, {"--umbrella", "0.5,2"}, {"--body-shape", "walker"}}) {
        const WrittenSweep& sweep = Written(shape);
        sweep::RowChecker<experiment::WaterMode> checker(sweep.plan);
        for (std::size_t i = 0; i < sweep.rows.size(); ++i) {
            const experiment::WaterCrossingResult read = checker.Check(sweep.rows[i], "f.csv", 7).result;
            const experiment::WaterCrossingResult& wrote = sweep.results[i];
            EXPECT_EQ(read.index, wrote.index);
            EXPECT_EQ(read.point, wrote.point);
            EXPECT_EQ(read.seed, wrote.seed);
            EXPECT_EQ(read.taken.Total(), wrote.taken.Total());
            EXPECT_EQ(read.taken.umbrella, wrote.taken.umbrella);
            EXPECT_EQ(read.taken.byPart, wrote.taken.byPart);
            EXPECT_EQ(read.taken.seconds, wrote.taken.seconds);
        }
    }
    // The rows do have what they are read for: an umbrella's water, a walker's parts.
    EXPECT_GT(Written({"--umbrella", "0.5,2"}).results.front().taken.umbrella, 0.0);
    EXPECT_GT(Written({"--body-shape", "walker"}).results.front().taken.byPart[0], 0.0);
}

struct Edit : NamedCase {
    std::vector<std::string> shape;
    const char* column;
    const char* value;
    const char* refusal;
};

class WaterRowEdit : public ::testing::TestWithParam<Edit> {};

TEST_P(WaterRowEdit, IsRefusedNamingTheFileTheLineAndTheColumn)
{
    const Edit& edit = GetParam();
    const WrittenSweep& sweep = Written(edit.shape);
    sweep::RowChecker<experiment::WaterMode> checker(sweep.plan);
    const std::string row = WithColumn(sweep.rows[1], sweep.columns, edit.column, edit.value);
    try {
        checker.Check(row, "f.csv", 7);
        FAIL() << "accepted " << row;
    } catch (const sweep::CsvError& error) {
        EXPECT_THAT(error.what(), ::testing::StartsWith("\"f.csv\", line 7: "));
        EXPECT_THAT(error.what(), ::testing::HasSubstr(edit.refusal));
    }
}

INSTANTIATE_TEST_SUITE_P(
    WaterRowCheck, WaterRowEdit,
    ::testing::Values(
        Edit{{"NegativeWater"}, {}, "water_top_ml", "-1", "its water_top_ml \"-1\" is not a finite amount of at least 0"},
        Edit{{"WaterThatIsNoNumber"}, {}, "water_front_ml", "nan", "its water_front_ml \"nan\" is not a finite amount"},
        Edit{{"ATotalNotTheFacesSum"}, {}, "water_ml", "1", "its water_ml is 1, but the sweep gives "},
        Edit{{"ASettingEdited"}, {}, "rain_rate", "11", "its rain_rate is 11, but the sweep gives 10 for crossing 1"},
        Edit{{"AStepEdited"}, {}, "step_ms", "21", "its step_ms is 21, but the sweep gives 20"},
        Edit{{"ASeedEdited"}, {}, "seed", "12345", "the repeat or seed of crossing 1 is not the sweep's"},
        Edit{{"APredictionEdited"}, {}, "predicted_water_ml", "100", "its predicted_water_ml is 100, but the sweep gives"},
        Edit{{"ACrossingBeyondTheSweep"}, {}, "crossing", "99", "crossing 99 is not in the sweep, which has 4"},
        Edit{{"AFieldTooMany"}, {}, "cross_wind", "0,0", "a row of 21 fields; the sweep's rows have 20"},
        Edit{{"AShapeEdited"}, {"--umbrella", "0.5,2"}, "body_shape", "ellipse", "its body_shape is ellipse"},
        Edit{{"NegativeUmbrellaWater"}, {"--umbrella", "0.5,2"}, "water_umbrella_ml", "-2", "its water_umbrella_ml"},
        Edit{{"APartsWaterThatIsNoNumber"}, {"--body-shape", "walker"}, "water_legs_ml", "x", "its water_legs_ml \"x\""}),
    CaseName());

} // namespace
