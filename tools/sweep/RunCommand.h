#pragma once

#include "tools/sweep/SweepOptions.h"

namespace sweep {

// A sweep's run: its crossings on the engine's workers, each row written as it finishes,
// then the summary, table, JSON and plot; --resume completes a cut-short CSV. Returns the
// exit status (0, 1 after a failed write, 128 + the signal after an interrupt).
int RunSweepCommand(const SweepCommand& command, const char* argv0);

} // namespace sweep
