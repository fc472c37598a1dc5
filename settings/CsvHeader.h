#pragma once

#include "experiment/SweepPlan.h"
#include "experiment/WaterSweep.h"
#include "settings/SweepSettings.h"

#include <optional>
#include <string>
#include <string_view>

namespace sweep {

// The K-th of N slices of a sweep's crossings.
struct Shard {
    int index = 1; // 1 to count
    int count = 1;
};

// The lines that open a crossings CSV and a summary CSV: the version, the command line
// that makes the same rows, and every setting with its unit. A shard's file adds which
// shard it holds; nothing else differs, so that merged shards read as one run.
std::string CsvHeader(const SweepSettings& settings, const experiment::SweepPlan& plan,
                      const std::optional<Shard>& shard);

// The same for the physical mode (settings.water must be there): every setting with its
// unit, and that the side face is computed, not simulated.
std::string WaterCsvHeader(const SweepSettings& settings, const experiment::WaterPlan& plan,
                           const std::optional<Shard>& shard = std::nullopt);

// The header line of a list setting: "# speed: 1,2 (2 values), person, m/s", the unit
// and what it means after the count.
std::string ListLine(const char* name, const ValueList& list, const char* unit);

// The header line of the shard note, as CsvHeader writes it: "# shard: K/N".
inline constexpr std::string_view kShardLinePrefix = "# shard: ";
// The last line of a file whose run was interrupted.
inline constexpr std::string_view kInterruptedLinePrefix = "# interrupted: ";
inline constexpr std::string_view kCommandLinePrefix = "# command: ";

} // namespace sweep
