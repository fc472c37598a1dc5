// InterruptGuard on Windows, where a console program is told to stop by console control
// events, not signals. Each is reported as the signal a Linux run would have had, so that
// the exit statuses are the documented ones on both:
//   Ctrl+C                           -> SIGINT  (130)
//   Ctrl+Break (what a script or a scheduler sends a process group to stop it)
//                                    -> SIGTERM (143)
//   the console closed, log-off, shut-down
//                                    -> SIGHUP  (129)
// The first event only raises the flag; a second one is left to the system, which ends
// the process as a second signal would on Linux.
#include "tools/sweep/Interrupt.h"

#include <windows.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace sweep {
namespace {

static_assert(std::atomic<bool>::is_always_lock_free, "a control handler may only touch lock-free atomics");

// Linux's numbers, which Windows' C library lacks for the hang-up.
constexpr int kHangUp = 1;
constexpr int kTerminate = 15;
static_assert(SIGINT == 2, "the interrupt is 2 on every system the tool knows");

// The system ends a process whose console closed once its handler returns, or after a
// few seconds; the handler waits this long for the run to write what finished, ms.
constexpr int kCloseGraceMs = 4000;
constexpr int kCloseLookMs = 20;

std::atomic<bool>* g_flag = nullptr;
std::atomic<int> g_signal{0};
std::atomic<bool> g_guarded{false};

int SignalOf(DWORD event)
{
    switch (event) {
    case CTRL_C_EVENT:
        return SIGINT;
    case CTRL_BREAK_EVENT:
        return kTerminate;
    default:
        return kHangUp;
    }
}

BOOL WINAPI OnControl(DWORD event)
{
    int none = 0;
    if (!g_signal.compare_exchange_strong(none, SignalOf(event)))
        return FALSE; // the second event: the system's default, which ends the process
    if (g_flag)
        g_flag->store(true);
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
        // Returning lets the system end the process at once: hold it while the run stops
        // and commits its outputs (the guard goes when they are written).
        for (int waited = 0; g_guarded.load() && waited < kCloseGraceMs; waited += kCloseLookMs)
            std::this_thread::sleep_for(std::chrono::milliseconds(kCloseLookMs));
    }
    return TRUE;
}

} // namespace

InterruptGuard::InterruptGuard(std::atomic<bool>& flag)
{
    g_flag = &flag;
    g_signal.store(0);
    g_guarded.store(true);
    // A process started with Ctrl+C ignored (start /b, some schedulers) is given it back:
    // the run must hear it to keep what finished.
    SetConsoleCtrlHandler(nullptr, FALSE);
    SetConsoleCtrlHandler(OnControl, TRUE);
}

InterruptGuard::~InterruptGuard()
{
    SetConsoleCtrlHandler(OnControl, FALSE);
    g_flag = nullptr;
    g_guarded.store(false);
}

int InterruptGuard::Signal() noexcept
{
    return g_signal.load();
}

} // namespace sweep
