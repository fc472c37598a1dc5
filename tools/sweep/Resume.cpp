#include "tools/sweep/Resume.h"

#include "experiment/CrossingSelection.h"
#include "tools/sweep/CheckedRow.h"
#include "tools/sweep/Merge.h"
#include "tools/sweep/TemporaryName.h"

#include <algorithm>
#include <numeric>

#include <unistd.h>

namespace sweep {

bool IsPhysicalFile(const std::string& path)
{
    // A file that cannot be read is for ReadInterrupted to name (a killed run's rows).
    try {
        return ReadSweepFile(path, true).physical;
    } catch (const CsvError&) {
        return false;
    }
}

template <class Mode>
ResumedSweepOf<Mode> ReadInterrupted(const std::string& path)
{
    // A run killed outright before its first commit left its rows only under the
    // temporary name: point there rather than say the file is missing.
    if (access(path.c_str(), F_OK) != 0) {
        if (const std::vector<std::string> killed = KilledRunFiles(path); !killed.empty())
            throw CsvError("\"" + path + "\" does not exist, but a killed run left its rows in \"" + killed.back() +
                           "\": --resume " + killed.back() + " --csv " + path + " finishes it");
    }
    // A run killed outright (no chance to mark its file) may have left half a row.
    const SweepFile file = ReadSweepFile(path, true);
    SweepOfFileOf<Mode> sweep = SweepOf<Mode>(file);
    ResumedSweepOf<Mode> resumed;
    resumed.settings = std::move(sweep.settings);
    resumed.plan = std::move(sweep.plan);
    resumed.shard = file.shard.value_or(Shard{});
    // The header the tool writes for this command line, less the shard line (which the
    // file's parts hold apart): anything else was written by another version, whose
    // rows need not be this one's.
    std::string header = CsvMode<Mode>::Header(resumed.settings, resumed.plan, std::nullopt);
    if (header != file.header)
        throw CsvError("\"" + path + "\": its header is not the one this version of the tool writes for its command "
                       "line; run that version to resume it, or the sweep again");

    typename CsvMode<Mode>::Checker checker(resumed.plan);
    std::vector<std::size_t> order(file.rows.size());
    std::vector<std::size_t> indices;
    std::vector<typename CsvMode<Mode>::Result> results;
    for (std::size_t r = 0; r < file.rows.size(); ++r) {
        const auto record = checker.Check(file.rows[r], path, file.rowLines[r]);
        const std::size_t crossing = record.result.index;
        if (resumed.shard.count > 1 &&
            experiment::ShardOf(experiment::LayoutOf(resumed.plan), crossing, resumed.shard.count) !=
                resumed.shard.index)
            throw CsvError("\"" + path + "\", line " + std::to_string(file.rowLines[r]) + ": crossing " +
                           std::to_string(crossing) + " is not one of shard " + std::to_string(resumed.shard.index) +
                           "/" + std::to_string(resumed.shard.count));
        indices.push_back(crossing);
        results.push_back(record.result);
    }
    // An interrupted run writes the crossings that finished past its first unfinished
    // one last: sorted, they read as a whole run would have written them.
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return indices[a] < indices[b]; });
    for (const std::size_t r : order) {
        if (!resumed.done.empty() && resumed.done.back() == indices[r])
            throw CsvError("\"" + path + "\", line " + std::to_string(file.rowLines[r]) + ": crossing " +
                           std::to_string(indices[r]) + " is there a second time");
        resumed.done.push_back(indices[r]);
        resumed.rows.push_back(file.rows[r]);
        resumed.results.push_back(results[r]);
    }
    return resumed;
}

template ResumedSweepOf<experiment::HitsMode> ReadInterrupted<experiment::HitsMode>(const std::string&);
template ResumedSweepOf<experiment::WaterMode> ReadInterrupted<experiment::WaterMode>(const std::string&);

} // namespace sweep
