#include "SmallPoints.h"
#include "support/CaseName.h"

#include "experiment/SweepPlan.h"
#include "sim/Showerwalk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace {

using experiment::CheckPoint;
using experiment::PointSettings;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct BadPointCase : NamedCase {
    PointSettings point;
    int stepMs;
    experiment::Setting setting; // the one refused, for a window to point at
    const char* says;            // a part of the message
};

PointSettings Dialog()
{
    return PointSettings{1.1, 4.5, 5, 600, 273};
}

PointSettings With(PointSettings point, void (*change)(PointSettings&))
{
    change(point);
    return point;
}

using S = experiment::Setting;

const BadPointCase kBadPoints[] = {
    {{"ZeroSpeed"}, With(Dialog(), [](PointSettings& p) { p.personSpeed = 0; }), 20, S::PersonSpeed, "person speed must be a finite number above 0"},
    {{"NegativeSpeed"}, With(Dialog(), [](PointSettings& p) { p.personSpeed = -1; }), 20, S::PersonSpeed, "person speed"},
    {{"NaNSpeed"}, With(Dialog(), [](PointSettings& p) { p.personSpeed = kNaN; }), 20, S::PersonSpeed, "not nan"},
    {{"InfiniteSpeed"}, With(Dialog(), [](PointSettings& p) { p.personSpeed = kInf; }), 20, S::PersonSpeed, "not inf"},
    {{"ZeroRain"}, With(Dialog(), [](PointSettings& p) { p.rainSpeed = 0; }), 20, S::RainSpeed, "rain speed must be"},
    {{"NaNRain"}, With(Dialog(), [](PointSettings& p) { p.rainSpeed = kNaN; }), 20, S::RainSpeed, "rain speed"},
    {{"NaNWind"}, With(Dialog(), [](PointSettings& p) { p.windSpeed = kNaN; }), 20, S::Wind, "wind speed must be a finite"},
    {{"InfiniteWind"}, With(Dialog(), [](PointSettings& p) { p.windSpeed = -kInf; }), 20, S::Wind, "not -inf"},
    {{"NoAmount"}, With(Dialog(), [](PointSettings& p) { p.rainAmount = 0; }), 20, S::RainAmount, "rain amount must be 1 to 100"},
    {{"TooMuchRain"}, With(Dialog(), [](PointSettings& p) { p.rainAmount = 101; }), 20, S::RainAmount, "not 101"},
    {{"NoDropPerRow"}, PointSettings{1.0, 4.5, 1, 60, 27}, 20, S::RainAmount, "puts no drop in a row"},
    {{"PersonTallerThanTheView"}, PointSettings{1.0, 4.5, 5, 600, 101}, 20, S::Height, "cannot hold the person, who is 102"},
    {{"NarrowerThanAPixel"}, PointSettings{1.0, 4.5, 50, 23, 10}, 20, S::Width, "narrower than a pixel"},
    {{"HugeView"}, PointSettings{1.0, 4.5, 5, 100000, 45500}, 20, S::Height, "more than a worker can hold"},
    {{"NoWidth"}, PointSettings{1.0, 4.5, 5, 0, 273}, 20, S::Width, "at least 1 pixel wide, not 0"},
    {{"NoHeight"}, PointSettings{1.0, 4.5, 5, 600, 0}, 20, S::Height, "at least 1 pixel high, not 0"},
    // The width is the first fault of a view one pixel wide whose height follows from it.
    {{"OnePixelWide"}, PointSettings{1.0, 4.5, 100, 1, 0}, 20, S::Width, "a view 1 pixel wide makes the person narrower"},
    {{"OnePixelHigh"}, PointSettings{1.0, 4.5, 5, 600, 1}, 20, S::Height, "a view 1 pixel high cannot hold the person, who is 102 pixels"},
    {{"NoStep"}, Dialog(), 0, S::StepMs, "step must be 1 to 1000 ms"},
    {{"CrawlingPerson"}, With(Dialog(), [](PointSettings& p) { p.personSpeed = 1e-6; }), 20, S::PersonSpeed, "too slow to cross"},
    {{"HangingRain"}, With(Dialog(), [](PointSettings& p) { p.rainSpeed = 1e-9; }), 20, S::RainSpeed, "too slow to settle"},
};

class BadPoint : public ::testing::TestWithParam<BadPointCase> {};

TEST_P(BadPoint, IsRefusedWithOneClearLine)
{
    const BadPointCase& c = GetParam();
    const std::optional<experiment::Refusal> refusal = CheckPoint(c.point, c.stepMs);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->setting, c.setting) << refusal->reason;
    EXPECT_NE(refusal->reason.find(c.says), std::string::npos) << refusal->reason;
    EXPECT_EQ(refusal->reason.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(SweepPlan, BadPoint, ::testing::ValuesIn(kBadPoints), CaseName());

TEST(SweepPlan, AcceptsWhatCanBeRun)
{
    EXPECT_FALSE(CheckPoint(Dialog()));
    EXPECT_FALSE(CheckPoint(SmallPoint(10.0, 1.0)));
    EXPECT_FALSE(CheckPoint(PointSettings{0.01, 1.0, 100, 24, 4}));   // the smallest person, filling the view
    EXPECT_FALSE(CheckPoint(PointSettings{1.1, 4.5, 5, 600, 273}, 1000));
    EXPECT_FALSE(CheckPoint(PointSettings{1.1, 4.5, 5, 600, 273, -7.5})); // a head wind
}

TEST(SweepPlan, PlanChecksNameThePoint)
{
    experiment::SweepPlan plan;
    EXPECT_EQ(experiment::CheckPlan(plan)->reason, "the sweep has no points");
    EXPECT_EQ(experiment::CheckPlan(plan)->setting, S::PointCount);
    plan.points = {Dialog(), With(Dialog(), [](PointSettings& p) { p.rainAmount = 200; })};
    EXPECT_EQ(experiment::CheckPlan(plan)->reason.rfind("point 2: rain amount", 0), 0u);
    EXPECT_EQ(experiment::CheckPlan(plan)->setting, S::RainAmount);
    plan.points.pop_back();
    EXPECT_FALSE(experiment::CheckPlan(plan));
    plan.repeats = 0;
    EXPECT_EQ(experiment::CheckPlan(plan)->setting, S::Repeats);
    plan.repeats = 1;
    plan.crossingsPerField = 0;
    EXPECT_EQ(experiment::CheckPlan(plan)->setting, S::CrossingsPerField);
    plan.crossingsPerField = 1;
    plan.stepMs = 0;
    EXPECT_EQ(experiment::CheckPlan(plan)->setting, S::StepMs);
}

// The scale and the person are the simulation's own.
TEST(SweepPlan, PersonSizeIsTheSimulations)
{
    for (const int width : {24, 100, 120, 500, 600, 601, 1920, 3840}) {
        Showerwalk sim;
        sim.Prepare(experiment::DialogHeightFor(width), width, RainParams{}, 1);
        const experiment::PersonSize person = experiment::PersonSizeFor(width);
        EXPECT_EQ(person.heightPx, sim.m_params.personHeightPx) << width;
        EXPECT_EQ(person.widthPx, sim.m_params.personWidthPx) << width;
    }
}

TEST(SweepPlan, DialogProportions)
{
    EXPECT_EQ(experiment::DialogHeightFor(600), 273);
    EXPECT_EQ(experiment::DialogHeightFor(120), 55);
    EXPECT_EQ(experiment::DialogHeightFor(1200), 546);
    EXPECT_EQ(experiment::DialogHeightFor(1920), 874);
}

TEST(SweepPlan, RangesIncludeTheirEndWithoutDrift)
{
    const std::vector<double> speeds = *experiment::RangeValues(0.5, 10, 0.5);
    ASSERT_EQ(speeds.size(), 20u);
    EXPECT_EQ(speeds.front(), 0.5);
    EXPECT_EQ(speeds.back(), 10.0);
    EXPECT_EQ(speeds[5], 3.0);
    const std::vector<double> tenths = *experiment::RangeValues(0.1, 0.7, 0.1);
    ASSERT_EQ(tenths.size(), 7u);
    EXPECT_DOUBLE_EQ(tenths.back(), 0.7);
    EXPECT_EQ(*experiment::RangeValues(4, 4, 1), std::vector<double>{4});
    EXPECT_EQ(*experiment::RangeValues(3, 1, -1), (std::vector<double>{3, 2, 1}));
    EXPECT_EQ(*experiment::RangeValues(1, 2, 0.75), (std::vector<double>{1, 1.75}));

    EXPECT_FALSE(experiment::RangeValues(1, 2, 0));
    EXPECT_FALSE(experiment::RangeValues(2, 1, 0.5)) << "a step away from the end gives nothing";
    EXPECT_FALSE(experiment::RangeValues(kNaN, 1, 0.5));
    EXPECT_FALSE(experiment::RangeValues(0, kInf, 1));
    EXPECT_FALSE(experiment::RangeValues(0, 1e9, 1e-3));
}

TEST(SweepPlan, PointsOfOneCurveAreNeighbours)
{
    experiment::PointAxes axes;
    axes.personSpeeds = {1, 2, 3};
    axes.rainSpeeds = {4.5, 9};
    axes.rainAmounts = {5};
    axes.widths = {120, 600};
    const std::vector<PointSettings> points = experiment::MakePoints(axes);
    ASSERT_EQ(points.size(), 12u);
    EXPECT_EQ(points[0].personSpeed, 1);
    EXPECT_EQ(points[2].personSpeed, 3);
    EXPECT_EQ(points[3].rainSpeed, 9);
    EXPECT_EQ(points[3].personSpeed, 1);
    EXPECT_EQ(points[5].height, 55);
    EXPECT_EQ(points[6].width, 600);
    EXPECT_EQ(points[6].height, 273);
    EXPECT_EQ(points[11].windSpeed, 0.0);
}

TEST(SweepPlan, SeedsFollowFromBaseSeedAndIndexAlone)
{
    std::set<std::uint32_t> seen;
    for (std::size_t i = 0; i < 1000; ++i)
        seen.insert(experiment::CrossingSeed(1, i));
    EXPECT_EQ(seen.size(), 1000u);
    EXPECT_EQ(experiment::CrossingSeed(1, 17), experiment::CrossingSeed(1, 17));
    EXPECT_NE(experiment::CrossingSeed(1, 17), experiment::CrossingSeed(2, 17));
    EXPECT_NE(experiment::CrossingSeed(0, 1), experiment::CrossingSeed(1, 0));
}

// Fields are cut from the repeats of one point in order; shards deal out whole fields.
TEST(SweepPlan, FieldsAndShards)
{
    experiment::SweepPlan plan;
    plan.points = {Dialog(), Dialog(), Dialog()};
    plan.repeats = 5;
    plan.crossingsPerField = 2;
    const experiment::FieldPlace place = experiment::FieldOf(plan, 8); // point 1, repeat 3
    EXPECT_EQ(place.firstCrossing, 7u);
    EXPECT_EQ(place.position, 1);
    EXPECT_EQ(place.seed, experiment::CrossingSeed(plan.baseSeed, 7));
    EXPECT_EQ(experiment::FieldOf(plan, 9).position, 0) << "the short last field of point 1";
    EXPECT_EQ(experiment::FieldOf(plan, 10).position, 0) << "point 2 starts a field";

    std::multiset<std::size_t> all;
    for (int shard = 1; shard <= 4; ++shard) {
        const std::vector<std::size_t> crossings = experiment::ShardCrossings(plan, shard, 4);
        EXPECT_TRUE(std::is_sorted(crossings.begin(), crossings.end()));
        for (const std::size_t c : crossings) {
            all.insert(c);
            const experiment::FieldPlace field = experiment::FieldOf(plan, c);
            EXPECT_NE(std::find(crossings.begin(), crossings.end(), field.firstCrossing), crossings.end())
                << "crossing " << c << " without the rest of its field";
        }
    }
    EXPECT_EQ(all.size(), 15u);
    EXPECT_EQ(std::set<std::size_t>(all.begin(), all.end()).size(), 15u);
    EXPECT_TRUE(experiment::ShardCrossings(plan, 0, 4).empty());
    EXPECT_TRUE(experiment::ShardCrossings(plan, 5, 4).empty());
}

} // namespace
