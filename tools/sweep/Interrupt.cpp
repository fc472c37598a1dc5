#include "tools/sweep/Interrupt.h"

#include <csignal>

namespace sweep {
namespace {

static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may only touch lock-free atomics");

std::atomic<bool>* g_flag = nullptr;
volatile std::sig_atomic_t g_signal = 0;
struct sigaction g_previousInterrupt {};
struct sigaction g_previousTerminate {};
struct sigaction g_previousHangUp {};

extern "C" void OnSignal(int signal)
{
    g_signal = signal;
    if (g_flag)
        g_flag->store(true);
}

void Install(int signal, struct sigaction& previous)
{
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // The handler runs once; the next signal has its default effect and ends the process.
    action.sa_flags = SA_RESETHAND;
    sigaction(signal, &action, &previous);
}

} // namespace

InterruptGuard::InterruptGuard(std::atomic<bool>& flag)
{
    g_flag = &flag;
    g_signal = 0;
    Install(SIGINT, g_previousInterrupt);
    Install(SIGTERM, g_previousTerminate);
    Install(SIGHUP, g_previousHangUp);
}

InterruptGuard::~InterruptGuard()
{
    sigaction(SIGINT, &g_previousInterrupt, nullptr);
    sigaction(SIGTERM, &g_previousTerminate, nullptr);
    sigaction(SIGHUP, &g_previousHangUp, nullptr);
    g_flag = nullptr;
}

int InterruptGuard::Signal() noexcept
{
    return g_signal;
}

} // namespace sweep
