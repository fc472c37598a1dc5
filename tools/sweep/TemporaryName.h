#pragma once

#include <string>
#include <vector>

namespace sweep {

// The name an output is written under until it is whole: hidden beside it, with the
// writing process's id, so that a run killed outright (SIGKILL, a second Ctrl+C, a node
// lost under Slurm) leaves a file that the next run can find and tie to its output:
//   DIR/.NAME.sweep-PID-XXXXXX   (XXXXXX for mkstemp)
std::string TemporaryPattern(const std::string& target);

// The files such runs left beside `target`: named as above by a process that is no longer
// running on this machine. A run still going is not counted.
std::vector<std::string> KilledRunFiles(const std::string& target);

// One line for the user about what KilledRunFiles found for `output`, or empty: for the
// crossings CSV, how to finish that run with --resume.
std::string KilledRunNote(const std::string& output, bool rows);

} // namespace sweep
