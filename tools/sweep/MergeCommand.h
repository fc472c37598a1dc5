#pragma once

#include "tools/sweep/SweepOptions.h"

namespace sweep {

// `merge`: the shards' CSVs into the one a whole run writes, with its summary, table,
// JSON and plot. Returns the exit status.
int RunMergeCommand(const MergeCommand& command, const char* argv0);

} // namespace sweep
