#pragma once

#include "crossingcsv/CrossingCsv.h"
#include "experiment/SweepPlan.h"
#include "settings/CsvHeader.h"
#include "settings/SweepSettings.h"

#include <optional>
#include <string>
#include <vector>

namespace sweep {

// One crossings CSV as the tool writes it, split into its parts.
struct SweepFile {
    std::string path;
    std::string header;         // the '#' lines before the columns, less the shard line
    std::optional<Shard> shard; // from the shard line
    std::vector<std::string> rows; // each with its newline
    bool interrupted = false;   // ends with the line of an interrupted run
};

// Reads a crossings CSV; throws CsvError, naming the file and line, for anything that is
// not one.
SweepFile ReadSweepFile(const std::string& path);
SweepFile ParseSweepFile(const std::string& path, const std::string& text);

// The shards of one sweep, joined: what one unsharded run of it writes, and its rows read
// back in crossing order for the summary.
struct MergedSweep {
    SweepSettings settings;
    experiment::SweepPlan plan;
    std::string text;
    std::vector<CrossingRecord> records;
};

// Checks that the files are every shard of one sweep, each once, complete and as the tool
// wrote them (every row is written again from what it holds and compared), and joins
// them. Throws CsvError naming the file and what is wrong.
MergedSweep MergeShards(const std::vector<SweepFile>& files);

} // namespace sweep
