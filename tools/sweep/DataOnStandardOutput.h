#pragma once

#include "tools/sweep/SweepOptions.h"

namespace sweep {

// Whether what the command makes (rows, a summary, an answer) goes to standard output,
// rather than only the table for people beside files: a run started with standard output
// closed must then fail instead of handing its data to nothing.
bool DataOnStandardOutput(const Command& command);

} // namespace sweep
