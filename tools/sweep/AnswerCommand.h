#pragma once

#include "tools/sweep/SweepOptions.h"

namespace sweep {

// --best and --compare: answers on standard output instead of a sweep's rows. Returns the
// exit status (0, or 128 + the signal after an interrupt).
int RunAnswerCommand(const SweepCommand& command);

} // namespace sweep
