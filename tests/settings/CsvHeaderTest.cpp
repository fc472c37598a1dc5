#include "ShowerwalkVersion.h"
#include "settings/CsvHeader.h"
#include "settings/MakePlan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Settings made from numbers (as the sweep window makes them) name themselves in the
// header exactly as the tool's command line would: every value in plain decimals, a
// negative one joined to its option.
TEST(CsvHeader, NamesSettingsMadeFromNumbers)
{
    sweep::SweepSettings settings;
    settings.speed = *sweep::RangeList(0.5, 2, 0.5);
    settings.rainSpeed = *sweep::OneValue(4.5);
    settings.wind = *sweep::OneValue(-2);
    settings.amount = *sweep::OneValue(5);
    settings.width = *sweep::OneValue(120);
    settings.height = *sweep::OneValue(55);
    settings.repeats = 3;
    const experiment::SweepPlan plan = sweep::MakePlan(settings);
    EXPECT_EQ(sweep::CsvHeader(settings, plan, std::nullopt),
              std::string("# showerwalk-sweep ") + SHOWERWALK_VERSION + "\n" +
                  "# command: showerwalk-sweep --speed 0.5:2:0.5 --rain-speed 4.5 --wind=-2 --amount 5 --width 120 "
                  "--height 55 --repeats 3 --seed 1 --step-ms 20\n"
                  "# speed: 0.5:2:0.5 (4 values), person, m/s\n"
                  "# rain_speed: 4.5 (1 value), fall speed, m/s\n"
                  "# wind: -2 (1 value), m/s, positive blowing the way the person walks\n"
                  "# amount: 5 (1 value), drops per refilled row, percent of the width\n"
                  "# width: 120 (1 value), pixels of the 10 m field\n"
                  "# height: 55 (1 value), pixels\n"
                  "# repeats: 3 crossings per point, each on a freshly settled field\n"
                  "# seed: 1; a crossing's seed follows from it and the crossing's index alone\n"
                  "# step_ms: 20, simulated interval of every step\n"
                  "# points: 4, crossings: 12\n");
}

TEST(CsvHeader, AShardSaysWhichItHolds)
{
    sweep::SweepSettings settings;
    settings.speed = *sweep::OneValue(1);
    settings.rainSpeed = *sweep::OneValue(4.5);
    settings.wind = *sweep::OneValue(0);
    settings.amount = *sweep::OneValue(5);
    settings.width = *sweep::OneValue(120);
    const experiment::SweepPlan plan = sweep::MakePlan(settings);
    const std::string header = sweep::CsvHeader(settings, plan, sweep::Shard{2, 5});
    EXPECT_NE(header.find("\n# shard: 2/5 (only this shard's crossings"), std::string::npos) << header;
    EXPECT_NE(header.find("\n# height: from each width in the dialog's proportions (600 x 273), pixels\n"),
              std::string::npos);
}

} // namespace
