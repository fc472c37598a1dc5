#pragma once

#include "experiment/SweepPlan.h"
#include "experiment/SweepRunner.h"
#include "settings/CsvHeader.h"
#include "settings/SweepSettings.h"

#include <string>
#include <vector>

namespace sweep {

// What the crossings CSV of an interrupted run already holds, for --resume: the sweep
// and shard its header names, and its finished crossings, each checked as merge checks
// them, in crossing order.
struct ResumedSweep {
    SweepSettings settings;
    experiment::SweepPlan plan;
    Shard shard;
    std::vector<std::size_t> done;                  // ascending
    std::vector<std::string> rows;                  // the row of each, as written
    std::vector<experiment::CrossingResult> results; // the same, read back
};

// Throws CsvError naming the file (and line) for a file that is not the tool's, whose
// header is not the one this tool writes for its own command line, or a row that is not
// its sweep's (or its shard's), or a crossing twice.
ResumedSweep ReadInterrupted(const std::string& path);

} // namespace sweep
