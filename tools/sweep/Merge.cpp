#include "tools/sweep/Merge.h"

#include "crossingcsv/WaterCsv.h"
#include "tools/sweep/CheckedRow.h"
#include "tools/sweep/LineEnds.h"
#include "settings/MakePlan.h"
#include "tools/sweep/SweepOptions.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace sweep {
namespace {

std::string Named(const std::string& path)
{
    return "\"" + path + "\"";
}

Shard ReadShardLine(const std::string& path, std::string_view line)
{
    line.remove_prefix(kShardLinePrefix.size());
    const std::size_t end = line.find(' ');
    const std::string text(line.substr(0, end));
    const std::size_t slash = text.find('/');
    Shard shard;
    try {
        shard.index = std::stoi(text.substr(0, slash));
        shard.count = std::stoi(text.substr(slash + 1));
    } catch (const std::exception&) {
        throw CsvError(Named(path) + ": the shard line does not say which shard it holds");
    }
    if (slash == std::string::npos || shard.count < 1 || shard.index < 1 || shard.index > shard.count)
        throw CsvError(Named(path) + ": the shard line does not say which shard it holds");
    return shard;
}

std::string CommandLineOf(const SweepFile& file)
{
    std::istringstream lines(file.header);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(kCommandLinePrefix))
            return line.substr(kCommandLinePrefix.size());
    }
    throw CsvError(Named(file.path) + ": the header has no command line");
}

} // namespace

SweepOfFile SweepOf(const SweepFile& file)
{
    SweepOfFile sweep;
    try {
        sweep.settings = ParseSettingsCommandLine(CommandLineOf(file));
        sweep.plan = MakePlan(sweep.settings);
    } catch (const UsageError& error) {
        throw CsvError(Named(file.path) + ": the header's command line cannot be run: " + error.what());
    } catch (const RefusedSetting& error) {
        throw CsvError(Named(file.path) + ": the header's command line cannot be run: " + error.what());
    }
    return sweep;
}

SweepFile ParseSweepFile(const std::string& path, const std::string& read, bool cutOffLastLine)
{
    const std::string text = LfLineEnds(read);
    SweepFile file;
    file.path = path;
    std::size_t at = 0;
    bool columnsSeen = false;
    int lineNumber = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos && cutOffLastLine && columnsSeen) {
            file.interrupted = true;
            break;
        }
        if (end == std::string::npos)
            throw CsvError(Named(path) + ": the last line is cut off");
        const std::string_view line(text.data() + at, end - at + 1);
        at = end + 1;
        ++lineNumber;
        if (!columnsSeen) {
            if (line.starts_with(kShardLinePrefix)) {
                file.shard = ReadShardLine(path, line);
            } else if (line.starts_with('#')) {
                file.header += line;
            } else if (line == CrossingColumns() || line == CrossingColumns(ShapeColumns::Shown)) {
                columnsSeen = true;
            } else if (line == WaterCrossingColumns() || line == WaterCrossingColumns(ShapeColumns::Shown)) {
                throw CsvError(Named(path) + ": a physical sweep's rows (--rain-rate); those are never sharded, so "
                               "there is nothing to merge");
            } else {
                throw CsvError(Named(path) + ": line " + std::to_string(lineNumber) +
                               " is neither a header line nor the crossings' columns");
            }
            continue;
        }
        if (line.starts_with(kInterruptedLinePrefix)) {
            file.interrupted = true;
            continue;
        }
        if (line.starts_with('#'))
            continue;
        file.rows.emplace_back(line);
        file.rowLines.push_back(lineNumber);
    }
    if (!columnsSeen)
        throw CsvError(Named(path) + ": not a crossings file of showerwalk-sweep (no line of columns)");
    return file;
}

SweepFile ReadSweepFile(const std::string& path, bool cutOffLastLine)
{
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        throw CsvError("cannot read " + Named(path));
    std::ostringstream text;
    text << stream.rdbuf();
    if (stream.bad())
        throw CsvError("cannot read " + Named(path));
    return ParseSweepFile(path, text.str(), cutOffLastLine);
}

MergedSweep MergeShards(const std::vector<SweepFile>& files)
{
    if (files.empty())
        throw CsvError("no files to merge");
    const SweepFile& first = files.front();
    for (const SweepFile& file : files) {
        if (file.interrupted && file.shard)
            throw CsvError(Named(file.path) + " is from an interrupted run: run shard " +
                           std::to_string(file.shard->index) + "/" + std::to_string(file.shard->count) + " again");
        if (file.interrupted)
            throw CsvError(Named(file.path) + " is from an interrupted run: run the sweep again");
        if (file.header != first.header)
            throw CsvError(Named(file.path) + " and " + Named(first.path) + " are from different sweeps");
        if (file.shard.has_value() != first.shard.has_value() ||
            (file.shard && file.shard->count != first.shard->count))
            throw CsvError(Named(file.path) + " and " + Named(first.path) + " are shards of different splits");
    }
    const int shards = first.shard ? first.shard->count : 1;
    if (shards == 1 && files.size() > 1)
        throw CsvError(Named(first.path) + " is a whole sweep, not a shard: there is nothing to merge it with");
    if (static_cast<int>(files.size()) != shards)
        throw CsvError("the sweep has " + std::to_string(shards) + " shards, but " + std::to_string(files.size()) +
                       (files.size() == 1 ? " file was given" : " files were given"));
    std::set<int> seenShards;
    for (const SweepFile& file : files) {
        const int index = file.shard ? file.shard->index : 1;
        if (!seenShards.insert(index).second)
            throw CsvError(Named(file.path) + " is shard " + std::to_string(index) + " a second time");
    }

    MergedSweep merged;
    SweepOfFile sweep = SweepOf(first);
    merged.settings = std::move(sweep.settings);
    merged.plan = std::move(sweep.plan);
    const experiment::SweepPlan& plan = merged.plan;
    const std::size_t total = experiment::CrossingCount(plan);
    std::vector<const std::string*> rows(total, nullptr);
    std::vector<CrossingRecord> records(total);
    CrossingRowChecker checker(plan);
    for (const SweepFile& file : files) {
        const int index = file.shard ? file.shard->index : 1;
        const std::vector<std::size_t> expected = experiment::ShardCrossings(plan, index, shards);
        if (file.rows.size() != expected.size())
            throw CsvError(Named(file.path) + " has " + std::to_string(file.rows.size()) + " rows; its shard has " +
                           std::to_string(expected.size()) + " crossings");
        for (std::size_t r = 0; r < file.rows.size(); ++r) {
            const std::string& row = file.rows[r];
            const CrossingRecord record = checker.Check(row, file.path, file.rowLines[r]);
            const std::size_t crossing = record.result.index;
            if (crossing != expected[r])
                throw CsvError(Named(file.path) + ", line " + std::to_string(file.rowLines[r]) + ": crossing " +
                               std::to_string(crossing) + " is not the shard's next one");
            rows[crossing] = &row;
            records[crossing] = record;
        }
    }
    merged.text = first.header + CrossingColumns(ShapeColumnsOf(plan));
    for (std::size_t crossing = 0; crossing < total; ++crossing) {
        if (!rows[crossing])
            throw CsvError("crossing " + std::to_string(crossing) + " is in no file");
        merged.text += *rows[crossing];
    }
    merged.records = std::move(records);
    return merged;
}

} // namespace sweep
