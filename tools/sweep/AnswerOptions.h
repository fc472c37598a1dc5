#pragma once

#include "tools/sweep/OptionTable.h"
#include "tools/sweep/SweepOptions.h"

namespace sweep {

// --best and --compare (two speeds, or in the physical mode two bodies at speeds) into
// the command, with the rules that make each an answer of its own: no --shard, no
// output files, no --speed beside --compare's own. The settings and the shard must be
// read already. Throws UsageError.
void ReadAnswer(const CommandLineTexts& texts, bool physical, SweepCommand& command);

} // namespace sweep
