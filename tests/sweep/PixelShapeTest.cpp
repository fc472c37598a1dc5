// The pixel mode's --body-shape and --lean: what reaches the plan's points and the command
// line, what is refused, and the rows that name the shape (and the box's that do not).
#include "support/ParseWords.h"
#include "support/RefusedCommand.h"
#include "support/CaseName.h"

#include "crossingcsv/CrossingCsv.h"
#include "experiment/PointBody.h"
#include "settings/MakePlan.h"
#include "settings/RefusedSetting.h"
#include "tools/sweep/SummaryJson.h"
#include "tools/sweep/SweepOptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sweep::SweepCommand;
using ::testing::HasSubstr;

using sweeptest::Parse;

experiment::SweepPlan PlanOf(std::vector<std::string> words)
{
    const sweep::Command command = Parse(std::move(words));
    return sweep::MakePlan(std::get<SweepCommand>(command).settings);
}

TEST(PixelShape, ReachesEveryPointAndComesBackFromTheCommandLine)
{
    const sweep::Command command =
        Parse({"--speed", "1,2", "--width", "120,240", "--body-shape", "box", "--lean=-12.5"});
    const sweep::SweepSettings& settings = std::get<SweepCommand>(command).settings;
    const experiment::SweepPlan plan = sweep::MakePlan(settings);
    ASSERT_EQ(plan.points.size(), 4u);
    for (const experiment::PointSettings& point : plan.points) {
        EXPECT_EQ(point.shape, experiment::BodyShapeKind::Box);
        EXPECT_EQ(point.lean, -12.5);
    }
    // A negative lean is joined to its option, so that the line reads back as a sweep.
    EXPECT_THAT(settings.CommandLine(), HasSubstr("--width 120,240 --body-shape box --lean=-12.5 --repeats"));
    const sweep::SweepSettings again = sweep::ParseSettingsCommandLine(settings.CommandLine());
    EXPECT_EQ(again.CommandLine(), settings.CommandLine());
    const experiment::SweepPlan replanned = sweep::MakePlan(again);
    ASSERT_EQ(replanned.points.size(), plan.points.size());
    for (std::size_t i = 0; i < plan.points.size(); ++i) {
        EXPECT_EQ(replanned.points[i].shape, plan.points[i].shape);
        EXPECT_EQ(replanned.points[i].lean, plan.points[i].lean);
    }
    EXPECT_EQ(PlanOf({"--body-shape", "figure"}).points.front().shape, experiment::BodyShapeKind::Figure);
}

// The box's sweep, named or not, is the sweep it always was: no shape in its command line
// unless given, and no shape columns either way.
TEST(PixelShape, TheUprightBoxKeepsTheDefaultColumns)
{
    const sweep::Command plain = Parse({"--speed", "1"});
    EXPECT_EQ(std::get<SweepCommand>(plain).settings.CommandLine().find("--body-shape"), std::string::npos);
    EXPECT_EQ(std::get<SweepCommand>(plain).settings.CommandLine().find("--lean"), std::string::npos);
    EXPECT_EQ(sweep::ShapeColumnsOf(PlanOf({"--speed", "1"})), sweep::ShapeColumns::Left);
    EXPECT_EQ(sweep::ShapeColumnsOf(PlanOf({"--body-shape", "box", "--lean", "0"})), sweep::ShapeColumns::Left);
    EXPECT_EQ(sweep::ShapeColumnsOf(PlanOf({"--body-shape", "ellipse"})), sweep::ShapeColumns::Shown);
    EXPECT_EQ(sweep::ShapeColumnsOf(PlanOf({"--lean", "3"})), sweep::ShapeColumns::Shown);
    EXPECT_EQ(sweep::CrossingColumns().find("body_shape"), std::string::npos);
    EXPECT_EQ(sweep::SummaryColumns().find("body_shape"), std::string::npos);
}

struct RefusalCase : NamedCase {
    std::vector<std::string> words;
    std::string message;
};

class PixelShapeRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(PixelShapeRefusal, IsOneLine)
{
    sweeptest::ExpectRefusedInOneLine(GetParam().words, GetParam().message);
}

const RefusalCase kRefusals[] = {
    {{"LeanOnAnEllipse"}, {"--body-shape", "ellipse", "--lean", "10"}, "a lean is for the box only, not the ellipse"},
    {{"LeanOnTheFigure"}, {"--body-shape", "figure", "--lean=-5"}, "a lean is for the box only, not the figure"},
    {{"LeanTooFarForward"}, {"--lean", "60.5"}, "lean must be at most 60 degrees either way, not 60.5"},
    {{"LeanTooFarBack"}, {"--body-shape", "box", "--lean=-61"}, "lean must be at most 60 degrees either way, not -61"},
    {{"TwoLeans"}, {"--lean", "5,10"}, "--lean: give one angle in degrees"},
    {{"UnknownShape"}, {"--body-shape", "cylinder"}, "--body-shape: give box, ellipse or figure, not cylinder"},
    {{"UmbrellaWithoutRain"}, {"--umbrella", "0.5,2"}, "--umbrella belongs to the physical mode"},
};
INSTANTIATE_TEST_SUITE_P(Table, PixelShapeRefusal, ::testing::ValuesIn(kRefusals), CaseName());

// Both modes refuse a shape and a lean alike, in the same words.
TEST(PixelShape, RefusesWhatThePhysicalModeRefuses)
{
    for (const experiment::BodyShapeKind shape :
         {experiment::BodyShapeKind::Box, experiment::BodyShapeKind::Ellipse, experiment::BodyShapeKind::Figure}) {
        for (const double lean : {0.0, 10.0, -60.0, 60.0, 60.01, -75.0}) {
            experiment::PointSettings pixel;
            pixel.width = 120;
            pixel.height = 55;
            pixel.shape = shape;
            pixel.lean = lean;
            experiment::WaterPoint physical;
            physical.shape = shape;
            physical.lean = lean;
            const std::optional<experiment::Refusal> a = experiment::CheckPoint(pixel);
            const std::optional<experiment::Refusal> b = experiment::CheckBodyShape(physical);
            SCOPED_TRACE(std::string(experiment::ShapeName(shape)) + " " + std::to_string(lean));
            ASSERT_EQ(a.has_value(), b.has_value());
            if (a) {
                EXPECT_EQ(a->reason, b->reason);
            }
        }
    }
}

// A shaped row names its shape after the view and reads back; the box's 15 fields still
// read as they always did; a shape the tool never writes is refused.
TEST(PixelShape, RowsNameTheShapeAndReadBack)
{
    EXPECT_THAT(sweep::CrossingColumns(sweep::ShapeColumns::Shown),
                HasSubstr("amount,width,height,body_shape,lean,step_ms,"));
    EXPECT_THAT(sweep::SummaryColumns(sweep::ShapeColumns::Shown), HasSubstr(",height,body_shape,lean,count,"));
    experiment::SweepPlan plan;
    experiment::PointSettings point;
    point.width = 120;
    point.height = 55;
    point.shape = experiment::BodyShapeKind::Box;
    point.lean = 22.5;
    plan.points = {point};
    plan.repeats = 1;
    experiment::CrossingResult result;
    result.hits = 42;
    result.seed = 7;
    result.seconds = 10.5;
    result.predicted = {40.0, 41.5, std::nan("")};
    const std::string row = sweep::CrossingRow(plan, result, sweep::ShapeColumns::Shown);
    EXPECT_THAT(row, HasSubstr(",120,55,box,22.5,20,"));
    const sweep::CrossingRecord record = sweep::ParseCrossingRow(row);
    EXPECT_EQ(record.shapes, sweep::ShapeColumns::Shown);
    EXPECT_EQ(record.point.shape, experiment::BodyShapeKind::Box);
    EXPECT_EQ(record.point.lean, 22.5);
    EXPECT_EQ(record.result.hits, 42);
    EXPECT_EQ(record.stepMs, 20);

    const std::string plain = sweep::CrossingRow(plan, result);
    const sweep::CrossingRecord box = sweep::ParseCrossingRow(plain);
    EXPECT_EQ(box.shapes, sweep::ShapeColumns::Left);
    EXPECT_EQ(box.point.lean, 0.0);
    EXPECT_EQ(box.result.hits, 42);

    // Every shape of the list reads back as itself; another word is refused, naming them.
    for (const experiment::BodyShapeEntry& shape : experiment::kBodyShapes) {
        std::string named = row;
        named.replace(named.find(",box,"), 5, "," + std::string(shape.name) + ",");
        EXPECT_EQ(sweep::ParseCrossingRow(named).point.shape, shape.kind) << shape.name;
    }
    std::string odd = row;
    odd.replace(odd.find(",box,"), 5, ",tube,");
    try {
        sweep::ParseCrossingRow(odd);
        ADD_FAILURE() << "a tube read as a shape";
    } catch (const sweep::CsvError& error) {
        EXPECT_THAT(error.what(), HasSubstr("the body_shape \"tube\" is not box, ellipse or figure"));
    }
    std::string sixteen = row;
    sixteen.erase(sixteen.find("box,"), 4);
    EXPECT_THROW(sweep::ParseCrossingRow(sixteen), sweep::CsvError);
}

// The JSON holds what the summary's rows hold: a shaped sweep's points name the shape and
// lean, the box's say nothing of them, as its JSON always was.
TEST(PixelShape, TheJsonNamesTheShapeWhereTheRowsDo)
{
    const auto json = [](std::vector<std::string> words) {
        const experiment::SweepPlan plan = PlanOf(std::move(words));
        experiment::PointSummary summary;
        summary.settings = plan.points.front();
        summary.count = 1;
        return sweep::SummaryJson("showerwalk-sweep", plan, {summary}, {1}, 1, 1);
    };
    EXPECT_THAT(json({"--speed", "1", "--body-shape", "box", "--lean", "10"}),
                HasSubstr(", \"height\": 273, \"body_shape\": \"box\", \"lean\": 10,\n"));
    EXPECT_THAT(json({"--speed", "1", "--body-shape", "ellipse"}), HasSubstr(", \"body_shape\": \"ellipse\", \"lean\": 0,"));
    EXPECT_THAT(json({"--speed", "1"}), HasSubstr(", \"height\": 273,\n"));
    EXPECT_THAT(json({"--speed", "1"}), ::testing::Not(HasSubstr("body_shape")));
}

} // namespace
