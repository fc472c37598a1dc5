#include "tools/sweep/Merge.h"

#include "crossingcsv/WaterCsv.h"
#include "tools/sweep/CheckedRow.h"
#include "experiment/CrossingSelection.h"
#include "tools/sweep/LineEnds.h"
#include "settings/MakePlan.h"
#include "tools/sweep/SweepOptions.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <type_traits>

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

// Whether `line` is the crossings' columns of a physical sweep or a pixel one, of any
// shape of row; nothing when it is neither.
std::optional<bool> ColumnsLineMode(std::string_view line)
{
    for (const ShapeColumns shapes : {ShapeColumns::Left, ShapeColumns::Shown, ShapeColumns::Parts}) {
        if (line == CrossingColumns(shapes))
            return false;
        if (line == WaterCrossingColumns(shapes))
            return true;
    }
    return std::nullopt;
}

} // namespace

template <class Mode>
SweepOfFileOf<Mode> SweepOf(const SweepFile& file)
{
    SweepOfFileOf<Mode> sweep;
    try {
        sweep.settings = ParseSettingsCommandLine(CommandLineOf(file));
        constexpr bool physical = std::is_same_v<Mode, experiment::WaterMode>;
        if (sweep.settings.water.has_value() != physical || file.physical != physical)
            throw CsvError(Named(file.path) + ": its header's command line is not of the mode of its rows");
        sweep.plan = CsvMode<Mode>::MakePlan(sweep.settings);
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
            } else if (const std::optional<bool> physical = ColumnsLineMode(line)) {
                columnsSeen = true;
                file.physical = *physical;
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

namespace {

// Checks that the files' headers are every shard of one sweep, each once, none
// interrupted, and returns the number of shards.
int CheckShardSet(const std::vector<SweepFile>& files)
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
    std::map<int, const SweepFile*> seenShards;
    for (const SweepFile& file : files) {
        const int index = file.shard ? file.shard->index : 1;
        const auto [seen, isNew] = seenShards.emplace(index, &file);
        if (!isNew)
            throw CsvError(Named(file.path) + " and " + Named(seen->second->path) + " are both shard " +
                           std::to_string(index) + "/" + std::to_string(shards) + "; give each shard once");
    }
    return shards;
}

// The rows a file read whole holds.
class HeldRows : public ShardRows {
public:
    explicit HeldRows(const SweepFile& file) : m_file(file) {}
    bool Next(std::string& row, int& line) override
    {
        if (m_next == m_file.rows.size())
            return false;
        row = m_file.rows[m_next];
        line = m_file.rowLines[m_next];
        ++m_next;
        return true;
    }

private:
    const SweepFile& m_file;
    std::size_t m_next = 0;
};

// A file's rows read one at a time from the disk, after its header; what ParseSweepFile
// refuses in a row part (a line cut off, an interrupted run) is refused here too, and a
// CR LF line end is read as LF alone, as there.
class StreamedRows : public ShardRows {
public:
    StreamedRows(const std::string& path, SweepFile& head) : m_path(path), m_stream(path, std::ios::binary)
    {
        if (!m_stream)
            throw CsvError("cannot read " + Named(path));
        std::string header;
        for (std::string line; std::getline(m_stream, line);) {
            ++m_line;
            header += line;
            if (!m_stream.eof())
                header += '\n';
            if (!line.starts_with('#'))
                break; // the columns, or what ParseSweepFile names as not a header
        }
        head = ParseSweepFile(path, header);
        m_shard = head.shard;
    }
    bool Next(std::string& row, int& line) override
    {
        for (std::string text; std::getline(m_stream, text);) {
            ++m_line;
            if (m_stream.eof())
                throw CsvError(Named(m_path) + ": the last line is cut off");
            if (!text.empty() && text.back() == '\r')
                text.pop_back(); // CR LF read as LF, as LfLineEnds reads a whole file
            if (text.starts_with(kInterruptedLinePrefix)) {
                if (m_shard)
                    throw CsvError(Named(m_path) + " is from an interrupted run: run shard " +
                                   std::to_string(m_shard->index) + "/" + std::to_string(m_shard->count) + " again");
                throw CsvError(Named(m_path) + " is from an interrupted run: run the sweep again");
            }
            if (text.starts_with('#'))
                continue;
            row = text + '\n';
            line = m_line;
            return true;
        }
        if (m_stream.bad())
            throw CsvError("cannot read " + Named(m_path));
        return false;
    }

private:
    std::string m_path;
    std::ifstream m_stream;
    std::optional<Shard> m_shard;
    int m_line = 0;
};

} // namespace

template <class Mode>
SweepOfFileOf<Mode> MergeShardRows(const std::vector<SweepFile>& heads, const std::vector<ShardRows*>& rows,
                                   const RowTaker<Mode>& take)
{
    const int shards = CheckShardSet(heads);
    const SweepFile& first = heads.front();
    SweepOfFileOf<Mode> sweep = SweepOf<Mode>(first);
    // Alike in every shard is not enough: the header must be the one this version writes
    // for its command line (its version line, the derived lines), or its rows need not be
    // what this version's would be.
    if (first.header != CsvMode<Mode>::Header(sweep.settings, sweep.plan, std::nullopt))
        throw CsvError(Named(first.path) + ": its header is not the one this version of the tool writes for its "
                       "command line; merge with the version that wrote it, or run the sweep again");
    const auto& plan = sweep.plan;
    const experiment::CrossingLayout layout = experiment::LayoutOf(plan);
    // Each shard's file, and how many crossings it must hold.
    std::vector<std::size_t> fileOf(static_cast<std::size_t>(shards) + 1, 0);
    std::vector<std::size_t> expected(heads.size(), 0);
    for (std::size_t f = 0; f < heads.size(); ++f) {
        const int index = heads[f].shard ? heads[f].shard->index : 1;
        fileOf[static_cast<std::size_t>(index)] = f;
        expected[f] = experiment::ShardSelection(layout, index, shards)->Count();
    }
    const auto wrongCount = [&](std::size_t f, const char* more) {
        return CsvError(Named(heads[f].path) + " has " + more + " rows than its shard's " +
                        std::to_string(expected[f]) + " crossings");
    };
    typename CsvMode<Mode>::Checker checker(plan);
    const std::size_t total = experiment::CrossingCount(plan);
    std::string row;
    int line = 0;
    // The shards share out the crossings whole fields at a time, each in ascending order:
    // the next crossing's row is the next row of its shard's file.
    for (std::size_t crossing = 0; crossing < total; ++crossing) {
        const std::size_t f = fileOf[static_cast<std::size_t>(shards > 1 ? experiment::ShardOf(layout, crossing, shards) : 1)];
        if (!rows[f]->Next(row, line))
            throw wrongCount(f, "fewer");
        const auto record = checker.Check(row, heads[f].path, line);
        if (record.result.index != crossing)
            throw CsvError(Named(heads[f].path) + ", line " + std::to_string(line) + ": crossing " +
                           std::to_string(record.result.index) + " is not the shard's next one");
        take(row, record);
    }
    for (std::size_t f = 0; f < heads.size(); ++f) {
        if (rows[f]->Next(row, line))
            throw wrongCount(f, "more");
    }
    return sweep;
}

template <class Mode>
MergedSweepOf<Mode> MergeShards(const std::vector<SweepFile>& files)
{
    std::vector<std::unique_ptr<HeldRows>> held;
    std::vector<ShardRows*> rows;
    for (const SweepFile& file : files) {
        held.push_back(std::make_unique<HeldRows>(file));
        rows.push_back(held.back().get());
    }
    MergedSweepOf<Mode> merged;
    SweepOfFileOf<Mode> sweep = MergeShardRows<Mode>(
        files, rows, [&merged](const std::string& row, const typename CsvMode<Mode>::Record& record) {
            merged.text += row;
            merged.records.push_back(record);
        });
    merged.text.insert(0, files.front().header + CsvMode<Mode>::CrossingColumns(ShapeColumnsOf(sweep.plan)));
    merged.settings = std::move(sweep.settings);
    merged.plan = std::move(sweep.plan);
    return merged;
}

template <class Mode>
SweepOfFileOf<Mode> MergeShardFiles(const std::vector<std::string>& paths, std::string& header,
                                    const RowTaker<Mode>& take)
{
    std::vector<SweepFile> heads(paths.size());
    std::vector<std::unique_ptr<StreamedRows>> streams;
    std::vector<ShardRows*> rows;
    for (std::size_t f = 0; f < paths.size(); ++f) {
        streams.push_back(std::make_unique<StreamedRows>(paths[f], heads[f]));
        rows.push_back(streams.back().get());
    }
    SweepOfFileOf<Mode> sweep = MergeShardRows<Mode>(heads, rows, take);
    header = heads.front().header;
    return sweep;
}

bool IsPhysicalSweep(const std::string& path)
{
    SweepFile head;
    StreamedRows rows(path, head);
    return head.physical;
}

#define SHOWERWALK_MERGE_FOR(MODE)                                                                                   \
    template SweepOfFileOf<MODE> SweepOf<MODE>(const SweepFile&);                                                   \
    template MergedSweepOf<MODE> MergeShards<MODE>(const std::vector<SweepFile>&);                                  \
    template SweepOfFileOf<MODE> MergeShardRows<MODE>(const std::vector<SweepFile>&, const std::vector<ShardRows*>&, \
                                                      const RowTaker<MODE>&);                                       \
    template SweepOfFileOf<MODE> MergeShardFiles<MODE>(const std::vector<std::string>&, std::string&,              \
                                                       const RowTaker<MODE>&);
SHOWERWALK_MERGE_FOR(experiment::HitsMode)
SHOWERWALK_MERGE_FOR(experiment::WaterMode)
#undef SHOWERWALK_MERGE_FOR
} // namespace sweep
