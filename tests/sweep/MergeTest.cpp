#include "support/CaseName.h"
#include "crossingcsv/WaterCsv.h"
#include "settings/CsvHeader.h"
#include "settings/MakePlan.h"
#include "tools/sweep/Merge.h"
#include "tools/sweep/SweepOptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string_view>
#include <string>
#include <vector>

namespace {

using sweep::CsvError;
using sweep::SweepFile;

sweep::SweepSettings SmallSweep()
{
    std::vector<const char*> argv = {"showerwalk-sweep", "--width",   "120", "--speed", "4,8",
                                     "--rain-speed",     "2,4.5",     "--repeats", "3"};
    return std::get<sweep::SweepCommand>(sweep::ParseCommandLine(static_cast<int>(argv.size()), argv.data())).settings;
}

// A crossings file as a run writes it: the header, the columns and the rows of the
// crossings it ran, in the order the engine delivers them.
std::string RunToText(const sweep::SweepSettings& settings, std::optional<sweep::Shard> shard)
{
    const experiment::SweepPlan plan = sweep::MakePlan(settings);
    std::vector<std::size_t> crossings;
    if (shard)
        crossings = experiment::ShardCrossings(plan, shard->index, shard->count);
    else
        for (std::size_t i = 0; i < experiment::CrossingCount(plan); ++i)
            crossings.push_back(i);
    std::string text = sweep::CsvHeader(settings, plan, shard) + sweep::CrossingColumns();
    experiment::RunOptions options;
    options.jobs = 2;
    options.onCrossing = [&](const experiment::CrossingResult& result) { text += sweep::CrossingRow(plan, result); };
    experiment::RunSweep(plan, crossings, options);
    return text;
}

class MergeTest : public ::testing::Test {
protected:
    // Run once for both suites that share the texts.
    static void SetUpTestSuite()
    {
        if (!s_shards.empty())
            return;
        s_whole = RunToText(SmallSweep(), std::nullopt);
        for (int k = 1; k <= 3; ++k)
            s_shards.push_back(RunToText(SmallSweep(), sweep::Shard{k, 3}));
    }

    static std::vector<SweepFile> ShardFiles(const std::vector<std::string>& texts)
    {
        std::vector<SweepFile> files;
        for (std::size_t i = 0; i < texts.size(); ++i)
            files.push_back(sweep::ParseSweepFile("shard" + std::to_string(i + 1) + ".csv", texts[i]));
        return files;
    }

    static inline std::string s_whole;
    static inline std::vector<std::string> s_shards;
};

// A small physical sweep: two points, two crossings each, a thin rain over a short walk.
sweep::SweepSettings SmallWaterSweep()
{
    std::vector<const char*> argv = {"showerwalk-sweep", "--rain-rate", "10", "--speed", "1,2", "--repeats", "2",
                                     "--distance", "3", "--density", "50"};
    return std::get<sweep::SweepCommand>(sweep::ParseCommandLine(static_cast<int>(argv.size()), argv.data())).settings;
}

// A physical shard's file as a run writes it.
std::string RunWaterShard(const sweep::Shard& shard)
{
    const sweep::SweepSettings settings = SmallWaterSweep();
    const experiment::WaterPlan plan = sweep::MakeWaterPlan(settings);
    const sweep::ShapeColumns shapes = sweep::ShapeColumnsOf(plan);
    std::string text = sweep::WaterCsvHeader(settings, plan, shard) + sweep::WaterCrossingColumns(shapes);
    for (std::size_t i = 0; i < experiment::CrossingCount(plan); ++i) {
        if (experiment::ShardOf(experiment::LayoutOf(plan), i, shard.count) == shard.index)
            text += sweep::WaterCrossingRow(plan, experiment::RunWaterCrossing(plan, i), shapes);
    }
    return text;
}

// The physical sweep's three shards, run once for all the cases.
const std::vector<std::string>& WaterShards()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> shards;
        for (int k = 1; k <= 3; ++k)
            shards.push_back(RunWaterShard(sweep::Shard{k, 3}));
        return shards;
    }();
    return texts;
}

TEST_F(MergeTest, ShardsInAnyOrderJoinIntoWhatOneRunWrites)
{
    const sweep::MergedSweep merged = sweep::MergeShards(ShardFiles({s_shards[2], s_shards[0], s_shards[1]}));
    EXPECT_EQ(merged.text, s_whole);
    ASSERT_EQ(merged.records.size(), 12u);
    for (std::size_t i = 0; i < merged.records.size(); ++i)
        EXPECT_EQ(merged.records[i].result.index, i);
}

TEST_F(MergeTest, AnUnshardedFileMergesIntoItself)
{
    EXPECT_EQ(sweep::MergeShards(ShardFiles({s_whole})).text, s_whole);
}

TEST_F(MergeTest, AWholeSweepIsNotAShard)
{
    const auto message = [](const std::vector<std::string>& texts) {
        try {
            sweep::MergeShards(ShardFiles(texts));
        } catch (const CsvError& error) {
            return std::string(error.what());
        }
        return std::string("merged");
    };
    EXPECT_THAT(message({s_whole, s_whole}), ::testing::HasSubstr("is a whole sweep, not a shard"));
    EXPECT_THAT(message({s_whole + std::string(sweep::kInterruptedLinePrefix) + "1 of 12 crossings finished\n"}),
                ::testing::HasSubstr("interrupted run: run the sweep again"));
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// The last data row of a text, for cases that change it.
std::string LastRow(const std::string& text)
{
    const std::size_t end = text.rfind('\n', text.size() - 2);
    return text.substr(end + 1);
}

// The shard's last row with one column set to `value`.
std::string WithLastRowColumn(const std::string& text, std::size_t column, const std::string& value)
{
    const std::string row = LastRow(text);
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (std::size_t comma; (comma = row.find(',', at)) != std::string::npos; at = comma + 1)
        fields.push_back(row.substr(at, comma - at));
    fields.push_back(row.substr(at, row.size() - at - 1));
    fields.at(column) = value;
    std::string edited;
    for (const std::string& field : fields)
        edited += (edited.empty() ? "" : ",") + field;
    return Replaced(text, row, edited + "\n");
}

// The line the last row of a text is on, from 1.
int LastRowLine(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// `row` with the field under column `name` (of the file's columns line) set to `value`.
std::string WithLastRowNamed(const std::string& text, std::string_view name, const std::string& value)
{
    const std::size_t columnsAt = text.find("\ncrossing,") + 1;
    const std::string columns = text.substr(columnsAt, text.find('\n', columnsAt) - columnsAt);
    const std::vector<std::string_view> names = sweep::RowFields(columns);
    const std::size_t column = std::find(names.begin(), names.end(), name) - names.begin();
    EXPECT_LT(column, names.size()) << name;
    return WithLastRowColumn(text, column, value);
}

// Which modes' shards a fault is made in: most faults of a file are either mode's alike.
enum class Modes { Pixel, Physical, Both };

struct FaultCase {
    std::string name;
    Modes modes;
    // Makes the faulty set of shard texts from the three good ones.
    std::function<std::vector<std::string>(const std::vector<std::string>&)> make;
    const char* message;
    bool physical = false; // the mode this case is run in

    friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
};

// Every case once in each of its modes, named after the mode.
std::vector<FaultCase> InEachMode(const std::vector<FaultCase>& cases)
{
    std::vector<FaultCase> each;
    for (const FaultCase& c : cases) {
        for (const bool physical : {false, true}) {
            if (c.modes != Modes::Both && (c.modes == Modes::Physical) != physical)
                continue;
            FaultCase one = c;
            one.physical = physical;
            one.name += physical ? "Physical" : "Pixel";
            each.push_back(one);
        }
    }
    return each;
}

class MergeFault : public MergeTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(MergeFault, IsRefusedNamingTheProblem)
{
    const FaultCase& fault = GetParam();
    try {
        // A file that is no sweep's is refused as it is read, before the merge.
        const std::vector<SweepFile> files = ShardFiles(fault.make(fault.physical ? WaterShards() : s_shards));
        if (fault.physical)
            sweep::MergeShards<experiment::WaterMode>(files);
        else
            sweep::MergeShards<experiment::HitsMode>(files);
        FAIL() << "merged";
    } catch (const CsvError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr(fault.message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Merge, MergeFault,
    ::testing::ValuesIn(InEachMode({
        FaultCase{"AShardMissing", Modes::Both, [](auto s) { return std::vector<std::string>{s[0], s[2]}; }, "3 shards"},
        FaultCase{"AShardTwice", Modes::Both, [](auto s) { return std::vector<std::string>{s[0], s[0], s[2]}; },
                  "\"shard2.csv\" and \"shard1.csv\" are both shard 1/3"},
        // Every shard alike, but not as this version writes them.
        FaultCase{"AVersionLineEditedInEveryShard", Modes::Both,
                  [](auto s) {
                      for (std::string& text : s)
                          text.insert(text.find('\n'), " (edited)");
                      return s;
                  },
                  "its header is not the one this version of the tool writes"},
        FaultCase{"ADifferentSweep", Modes::Both,
                  [](auto s) {
                      s[1] = Replaced(s[1], "--seed 1", "--seed 2");
                      return s;
                  },
                  "different sweeps"},
        FaultCase{"AnInterruptedShard", Modes::Both,
                  [](auto s) {
                      s[1] += std::string(sweep::kInterruptedLinePrefix) + "1 of 4 crossings finished\n";
                      return s;
                  },
                  "interrupted run: run shard 2/3 again"},
        // CR LF line ends are read as LF, but a CR elsewhere is no part of a row.
        FaultCase{"ACarriageReturnInsideARow", Modes::Pixel,
                  [](auto s) {
                      const std::string row = LastRow(s[0]);
                      s[0] = Replaced(s[0], row, Replaced(row, ",120,55,", ",120\r,55,"));
                      return s;
                  },
                  "the width \"120\r\" is not a number"},
        FaultCase{"ARowLost", Modes::Both,
                  [](auto s) {
                      s[0] = Replaced(s[0], LastRow(s[0]), "");
                      return s;
                  },
                  "rows"},
        FaultCase{"ASettingEdited", Modes::Pixel,
                  [](auto s) {
                      const std::string row = LastRow(s[0]);
                      s[0] = Replaced(s[0], row, Replaced(row, ",120,55,", ",120,56,"));
                      return s;
                  },
                  "its height is 56, but the sweep gives 55"},
        // What can be worked out again is, and an edit is named by file, line and column.
        FaultCase{"HitsNoFieldHolds", Modes::Pixel,
                  [](auto s) {
                      s[0] = WithLastRowColumn(s[0], 10, "99999");
                      return s;
                  },
                  "hits 99999 is not a count a crossing of this point can make"},
        FaultCase{"NegativeHits", Modes::Pixel,
                  [](auto s) {
                      s[1] = WithLastRowColumn(s[1], 10, "-5");
                      return s;
                  },
                  "\"shard2.csv\", line "},
        FaultCase{"SecondsEdited", Modes::Pixel,
                  [](auto s) {
                      s[2] = WithLastRowColumn(s[2], 11, "1.5");
                      return s;
                  },
                  "its seconds is 1.5, but the sweep gives "},
        FaultCase{"APredictionEdited", Modes::Pixel,
                  [](auto s) {
                      s[0] = WithLastRowColumn(s[0], 12, "100");
                      return s;
                  },
                  "its predicted_nominal is 100, but the sweep gives "},
        FaultCase{"ASeedEdited", Modes::Both,
                  [](auto s) {
                      s[0] = WithLastRowNamed(s[0], "seed", "12345");
                      return s;
                  },
                  "the repeat or seed of crossing"},
        FaultCase{"ACutOffLine", Modes::Both,
                  [](auto s) {
                      s[2].pop_back();
                      return s;
                  },
                  "cut off"},
        FaultCase{"NotASweepFile", Modes::Both, [](auto) { return std::vector<std::string>{"a,b\n1,2\n"}; },
                  "neither"},
        FaultCase{"WaterThatIsNoWater", Modes::Physical,
                  [](auto s) {
                      s[1] = WithLastRowNamed(s[1], "water_top_ml", "-1");
                      return s;
                  },
                  "its water_top_ml \"-1\" is not a finite amount of at least 0"},
        FaultCase{"ARainRateEdited", Modes::Physical,
                  [](auto s) {
                      s[0] = WithLastRowNamed(s[0], "rain_rate", "11");
                      return s;
                  },
                  "its rain_rate is 11, but the sweep gives 10"},
    })),
    CaseName());

// A file that went through a Windows editor or a text-mode copy has CR LF line ends; it
// holds the same rows, and merges into the very bytes (LF) one run writes, whichever of
// the shards came back so.
TEST_F(MergeTest, ShardsWithWindowsLineEndsJoinIntoWhatOneRunWrites)
{
    const auto crlf = [](const std::string& text) { return Replaced(text, "\n", "\r\n"); };
    const std::vector<std::vector<std::string>> cases = {
        {crlf(s_shards[0]), crlf(s_shards[1]), crlf(s_shards[2])},
        {s_shards[0], crlf(s_shards[1]), s_shards[2]},
    };
    for (const std::vector<std::string>& texts : cases)
        EXPECT_EQ(sweep::MergeShards(ShardFiles(texts)).text, s_whole);
}

// A run killed while writing leaves its last row cut off; with CR LF line ends it may be
// cut inside a row or between a CR and its LF. Resume reads the same whole rows as from
// the LF file cut at the same place.
TEST_F(MergeTest, AKilledRunsFileWithWindowsLineEndsReadsAsItsLfTwin)
{
    const auto crlf = [](const std::string& text) { return Replaced(text, "\n", "\r\n"); };
    const std::string insideARow = s_whole.substr(0, s_whole.size() - 5);
    const std::string beforeTheLastLf = s_whole.substr(0, s_whole.size() - 1);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {crlf(insideARow), insideARow},
        {crlf(s_whole).substr(0, crlf(s_whole).size() - 1), beforeTheLastLf},
    };
    for (const auto& [windows, linux] : cases) {
        const SweepFile read = sweep::ParseSweepFile("crlf.csv", windows, true);
        const SweepFile twin = sweep::ParseSweepFile("lf.csv", linux, true);
        EXPECT_TRUE(read.interrupted);
        EXPECT_EQ(read.header, twin.header);
        EXPECT_EQ(read.rows, twin.rows);
        EXPECT_LT(read.rows.size(), 12u);
    }
}

TEST_F(MergeTest, AnEditedRowIsNamedByItsFileAndLine)
{
    std::vector<std::string> texts = s_shards;
    texts[1] = WithLastRowColumn(texts[1], 10, "99999");
    try {
        sweep::MergeShards(ShardFiles(texts));
        FAIL() << "merged";
    } catch (const CsvError& error) {
        EXPECT_THAT(error.what(), ::testing::StartsWith("\"shard2.csv\", line " + std::to_string(LastRowLine(texts[1])) +
                                                        ": hits 99999"));
    }
}

TEST(SweepCsv, ARowReadsBackAsTheCrossingItWasWrittenFrom)
{
    experiment::SweepPlan plan;
    experiment::PointSettings point;
    point.personSpeed = 0.1 + 0.2;
    point.rainSpeed = 4.5;
    point.windSpeed = -2;
    point.width = 120;
    point.height = 55;
    plan.points = {point};
    plan.repeats = 4;
    plan.stepMs = 7;
    experiment::CrossingResult result;
    result.index = 3;
    result.point = 0;
    result.repeat = 3;
    result.seed = 4000000000u;
    result.hits = 123;
    result.seconds = 12.34;
    result.predicted = {1.0 / 3.0, 36833.33333333333, std::nan("")};
    const std::string row = sweep::CrossingRow(plan, result);
    EXPECT_EQ(row, "3,0.30000000000000004,4.5,-2,5,120,55,7,3,4000000000,123,12.34,"
                   "0.3333333333333333,36833.33333333333,nan\n");
    const sweep::CrossingRecord record = sweep::ParseCrossingRow(row);
    EXPECT_EQ(record.point.personSpeed, point.personSpeed);
    EXPECT_EQ(record.result.seed, result.seed);
    EXPECT_EQ(record.result.predicted.nominal, result.predicted.nominal);
    EXPECT_TRUE(std::isnan(record.result.predicted.stepModel));
    EXPECT_EQ(record.stepMs, 7);
    EXPECT_EQ(sweep::CrossingRow(plan, record.result), row);
}

TEST(SweepCsv, RowsThatAreNotTheToolsAreRefused)
{
    for (const char* row : {"1,2,3\n", "x,1,4.5,0,5,120,55,20,0,1,1,1,1,1,1\n", "0,1,4.5,0,5,120,55,20,0,1,1,1,1,1,\n",
                            "0,1,4.5,0,5,120,55,20,0,1,1.5,1,1,1,1\n"}) {
        EXPECT_THROW(sweep::ParseCrossingRow(row), CsvError) << row;
    }
}

} // namespace
