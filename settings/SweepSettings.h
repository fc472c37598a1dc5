#pragma once

#include "settings/ValueList.h"

#include <cstdint>
#include <optional>
#include <string>

namespace sweep {

// The name the command line of a CSV header starts with.
inline constexpr const char* kToolName = "showerwalk-sweep";

// What decides a sweep's rows, as numbers (the tool reads them from its command line,
// the sweep window from its boxes). Everything here goes into the CSV header's command
// line; nothing else does (threads, outputs, progress), so that the same rows come with
// the same header however they were produced.
struct SweepSettings {
    ValueList speed;      // person, m/s
    ValueList rainSpeed;  // m/s
    ValueList wind;       // m/s, positive: a tail wind
    ValueList amount;     // drops per refilled row, percent of the width
    ValueList width;      // pixels
    std::optional<ValueList> height; // pixels; none: the dialog's proportions
    int repeats = 10;
    std::uint64_t seed = 1;
    int stepMs = 20;

    // The command line that runs this sweep again, every setting spelled out.
    std::string CommandLine() const;
};

} // namespace sweep
