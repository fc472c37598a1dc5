#pragma once

#include "experiment/SweepModes.h"
#include "tools/sweep/CsvModes.h"
#include "settings/CsvHeader.h"
#include "settings/SweepSettings.h"

#include <string>
#include <vector>

namespace sweep {

// What the crossings CSV of an interrupted run already holds, for --resume: the sweep
// and shard its header names, and its finished crossings, each checked as merge checks
// them, in crossing order.
template <class Mode>
struct ResumedSweepOf {
    SweepSettings settings;
    typename CsvMode<Mode>::Plan plan;
    Shard shard;
    std::vector<std::size_t> done;                             // ascending
    std::vector<std::string> rows;                             // the row of each, as written
    std::vector<typename CsvMode<Mode>::Result> results;       // the same, read back
};
using ResumedSweep = ResumedSweepOf<experiment::HitsMode>;

// Whether the interrupted file at `path` holds a physical sweep's rows (then it is read
// with ReadInterrupted<experiment::WaterMode>); false for one that cannot be read, which
// ReadInterrupted then refuses.
bool IsPhysicalFile(const std::string& path);

// Throws CsvError naming the file (and line) for a file that is not the tool's, whose
// header is not the one this tool writes for its own command line, or a row that is not
// its sweep's (or its shard's), or a crossing twice.
template <class Mode = experiment::HitsMode>
ResumedSweepOf<Mode> ReadInterrupted(const std::string& path);

} // namespace sweep
