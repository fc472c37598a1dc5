#pragma once

#include "crossingcsv/CrossingCsv.h"
#include "experiment/PointSummary.h"
#include "experiment/SweepPlan.h"
#include "experiment/SweepRunner.h"
#include "tools/sweep/SweepOptions.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sweep {

// The plan a sweep's settings make: every combination of the lists (person speed
// varying fastest, so that the points of one curve are neighbours), each point
// `repeats` times. Throws UsageError, naming the setting, for a value or a combination
// the engine cannot run.
experiment::SweepPlan MakePlan(const SweepSettings& settings);

// The lines that open a crossings CSV and a summary CSV: the version, the command line
// that makes the same rows, and every setting with its unit. A shard's file adds which
// shard it holds; nothing else differs, so that merged shards read as one run.
std::string CsvHeader(const SweepSettings& settings, const experiment::SweepPlan& plan,
                      const std::optional<Shard>& shard);

// The header line of the shard note, as CsvHeader writes it: "# shard: K/N".
inline constexpr std::string_view kShardLinePrefix = "# shard: ";
// The last line of a file whose run was interrupted.
inline constexpr std::string_view kInterruptedLinePrefix = "# interrupted: ";
inline constexpr std::string_view kCommandLinePrefix = "# command: ";

// The summary as a table for people: one line per point, with only the settings that
// vary as columns (the others are in the heading), and the speed of the fewest hits of
// each curve at the end. `finished` of `total` crossings went into it.
std::string SummaryTable(const SweepSettings& settings, const experiment::SweepPlan& plan,
                         const std::vector<experiment::PointSummary>& summaries, std::size_t finished,
                         std::size_t total);

} // namespace sweep
