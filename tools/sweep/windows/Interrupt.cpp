// InterruptGuard on Windows, where a console program is told to stop by console control
// events, not signals; each is reported as the signal a Linux run would have had
// (ControlEvent.h). The first event only raises the flag; a second one is left to the
// system, which ends the process as a second signal would on Linux.
#include "tools/sweep/Interrupt.h"

#include "tools/sweep/windows/ControlEvent.h"

#include <windows.h>

#include <chrono>
#include <thread>

namespace sweep {
namespace {

static_assert(std::atomic<bool>::is_always_lock_free, "a control handler may only touch lock-free atomics");

// The system ends a process whose console closed once its handler returns, or after a
// few seconds; the handler waits this long for the run to write what finished, ms.
constexpr int kCloseGraceMs = 4000;
constexpr int kCloseLookMs = 20;

// The handler runs on a thread of its own that the system starts for each event.
std::atomic<std::atomic<bool>*> g_flag{nullptr};
std::atomic<int> g_signal{0};
std::atomic<bool> g_guarded{false};

BOOL WINAPI OnControl(DWORD event)
{
    int none = 0;
    if (!g_signal.compare_exchange_strong(none, windows::SignalOfControlEvent(event)))
        return FALSE; // the second event: the system's default, which ends the process
    if (std::atomic<bool>* flag = g_flag.load())
        flag->store(true);
    if (windows::EndsOnReturn(event)) {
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
    g_flag.store(&flag);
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
    g_flag.store(nullptr);
    g_guarded.store(false);
}

int InterruptGuard::Signal() noexcept
{
    return g_signal.load();
}

} // namespace sweep
