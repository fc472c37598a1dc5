#pragma once

#include "crossingcsv/CrossingCsv.h"
#include "experiment/SweepModes.h"
#include "tools/sweep/CsvModes.h"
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
template <class Mode = experiment::HitsMode>
SweepOfFileOf<Mode> SweepOf(const SweepFile& file);
using SweepOfFile = SweepOfFileOf<experiment::HitsMode>;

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

// Checks that the files are every shard of one sweep of the mode, each once, complete and
// as the tool wrote them (every row is written again from what it holds and compared), and
// joins them. Throws CsvError naming the file and what is wrong.
template <class Mode = experiment::HitsMode>
MergedSweepOf<Mode> MergeShards(const std::vector<SweepFile>& files);

} // namespace sweep
