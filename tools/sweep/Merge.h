#pragma once

#include "crossingcsv/CrossingCsv.h"
#include "experiment/SweepModes.h"
#include "tools/sweep/CsvModes.h"
#include "experiment/SweepPlan.h"
#include "settings/CsvHeader.h"
#include "settings/SweepSettings.h"

#include <functional>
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
    std::vector<int> rowLines;     // the line of each row in the file, from 1
    bool interrupted = false;   // ends with the line of an interrupted run
    bool physical = false;      // a physical sweep's rows (water in mL)
};

// Reads a crossings CSV; throws CsvError, naming the file and line, for anything that is
// not one.
// A last line without its newline is refused; with `cutOffLastLine` (a run killed while
// it wrote a row) it is left out and the file counts as interrupted.
SweepFile ReadSweepFile(const std::string& path, bool cutOffLastLine = false);
SweepFile ParseSweepFile(const std::string& path, const std::string& text, bool cutOffLastLine = false);

// The settings a file's header names, and the plan of the mode they make; throws CsvError
// naming the file when the header's command line cannot be run (or is the other mode's).
template <class Mode>
struct SweepOfFileOf {
    SweepSettings settings;
    typename CsvMode<Mode>::Plan plan;
};
using SweepOfFile = SweepOfFileOf<experiment::HitsMode>;
template <class Mode = experiment::HitsMode>
SweepOfFileOf<Mode> SweepOf(const SweepFile& file);

// Whether the file at `path` holds a physical sweep's rows (its columns say so).
bool IsPhysicalSweep(const std::string& path);

// What a merge hands each row to, with the record read back from it.
template <class Mode>
using RowTaker = std::function<void(const std::string&, const typename CsvMode<Mode>::Record&)>;

// The shards of one sweep, joined: what one unsharded run of it writes, and its rows read
// back in crossing order for the summary.
template <class Mode>
struct MergedSweepOf {
    SweepSettings settings;
    typename CsvMode<Mode>::Plan plan;
    std::string text;
    std::vector<typename CsvMode<Mode>::Record> records;
};
using MergedSweep = MergedSweepOf<experiment::HitsMode>;

// Checks that the files are every shard of one sweep, each once, complete and as the tool
// wrote them (every row is written again from what it holds and compared), and joins
// them. Throws CsvError naming the file and what is wrong.
template <class Mode = experiment::HitsMode>
MergedSweepOf<Mode> MergeShards(const std::vector<SweepFile>& files);

// One shard's rows in the file's order, each with its newline and its line, as asked for.
class ShardRows {
public:
    virtual ~ShardRows() = default;
    virtual bool Next(std::string& row, int& line) = 0;
};

// The merge itself, on shards whose headers are read (`heads`, rows not needed) and whose
// rows come from `rows` (one per head): the checks of MergeShards, and each row with its
// record handed to `take` in crossing order, one row of each shard held at a time.
template <class Mode>
SweepOfFileOf<Mode> MergeShardRows(const std::vector<SweepFile>& heads, const std::vector<ShardRows*>& rows,
                                   const RowTaker<Mode>& take);

// The same on the files themselves, read as they are merged, so that a merge takes no
// more memory for a large sweep than for a small one; `header` gets the shards' common
// header lines (without the shard line).
template <class Mode>
SweepOfFileOf<Mode> MergeShardFiles(const std::vector<std::string>& paths, std::string& header,
                                    const RowTaker<Mode>& take);

} // namespace sweep
