#pragma once

#include "settings/CsvHeader.h" // Shard
#include "settings/SweepSettings.h"
#include "tools/sweep/UsageError.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace sweep {

// Where a run sends what it makes. "-" is standard output; empty is nowhere.
struct Outputs {
    std::string csv;
    std::string summary;
    std::string plot;
    std::string json;
};

struct SweepCommand {
    SweepSettings settings;
    Outputs outputs;
    Shard shard;
    int jobs = 0; // 0: one per core
    bool quiet = false;
    // An interrupted crossings CSV to complete; its header holds the settings and the
    // shard, and it is where the rows go unless --csv names another file.
    std::string resume;
    // Instead of a sweep: the driest speed within the speed range (--best), or two
    // speeds' water compared (--compare), each curve of the other lists on its own.
    bool best = false;
    std::optional<std::pair<double, double>> compare;
    // --compare walker@1.4,runner@4: two built-in bodies in 3-D, each at its own speed, on
    // common seeds (the body's height from --body).
    struct BodyAtSpeed {
        std::string body; // "walker" or "runner"
        double speed = 0.0; // m/s
    };
    std::optional<std::pair<BodyAtSpeed, BodyAtSpeed>> compareBodies;
};

struct MergeCommand {
    std::vector<std::string> inputs;
    Outputs outputs;
    bool quiet = false;
};

// --help and --version: what to print on standard output, exit status 0.
struct InfoCommand {
    std::string text;
};

using Command = std::variant<SweepCommand, MergeCommand, InfoCommand>;

// Reads a command line (argv[0] included). Throws UsageError for anything that cannot be
// run; values are checked one by one here, and their combinations by the engine.
Command ParseCommandLine(int argc, const char* const* argv);

// The sweep settings a CSV header's command line names (as CommandLine writes it).
SweepSettings ParseSettingsCommandLine(const std::string& commandLine);

} // namespace sweep
