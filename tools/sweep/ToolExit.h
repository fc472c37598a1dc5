#pragma once

#include <stdexcept>
#include <string>

namespace sweep {

// The tool's exit statuses besides 0 (done) and 128 + a signal (interrupted).
inline constexpr int kExitFailure = 1; // an output failed while being written
inline constexpr int kExitUsage = 2;   // bad input, nothing written

// An output that cannot be created: bad input like any other, found before the run.
class RefusedOutput : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One line on standard error, named after the tool.
void Complain(const std::string& message);

// The exit status of a run the flag or a signal stopped: 128 + the signal that raised it
// (SIGINT when the run stopped itself, a reader gone).
int InterruptedStatus();

} // namespace sweep
