#pragma once

#include <atomic>

namespace sweep {

// Ctrl+C (SIGINT), SIGTERM and SIGHUP (a closed terminal, a dropped ssh session: a run
// cut off from its user is as stopped as one told to stop), turned into a flag that a run looks at, for as long as an
// InterruptGuard lives. The first signal only raises the flag, so that the run can stop
// and keep what finished; a second one ends the process as the signal would.
class InterruptGuard {
public:
    // `flag` is set from the signal handler; it must be lock-free and outlive the guard.
    explicit InterruptGuard(std::atomic<bool>& flag);
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

    // The signal that raised the flag, or 0.
    static int Signal() noexcept;
};

} // namespace sweep
