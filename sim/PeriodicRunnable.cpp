#include "PeriodicRunnable.h"

#include "HiResTimer.h"
#include "platform/kernel/Clock.h"

namespace {

// Whole milliseconds from seconds: half a millisecond added, then truncated toward zero.
// For non-negative values that rounds half up; a negative value comes out one millisecond
// above the nearest whole one unless it lies exactly halfway (-1.2 ms gives 0, -1.5 ms
// gives -1). The -999 a machine without a counter hands the first Run (-1 s) comes from
// this.
std::int64_t ToMilliseconds(double seconds)
{
    return static_cast<std::int64_t>(seconds * 1000 + 0.5);
}

} // namespace

PeriodicRunnable::~PeriodicRunnable()
{
    Stop();
    m_thread.reset(); // a worker that ended by itself when its Run returned 0
    m_gate.reset();
}

void PeriodicRunnable::Start(int periodMs)
{
    if (m_running.load() != kIdle)
        return;
    m_period = periodMs;
    if (m_gate)
        m_gate->Set(); // a finished Stop leaves the gate taken
    else
        m_gate = platform::CreateAutoResetEvent(true);
    m_thread.reset(); // an earlier worker whose Run returned 0; it has left its loop
    if (!m_gate)
        return; // without a gate no worker could be stopped; run none
    m_running.store(kStarting);
    m_thread = platform::Thread::Create(&PeriodicRunnable::WorkerProcedure, this);
    if (!m_thread)
        m_running.store(kIdle);
}

void PeriodicRunnable::Stop()
{
    const int was = m_running.exchange(kIdle);
    if (was == kIdle)
        return;
    m_gate->Wait();
    if (was == kStarting) {
        // This wait may have taken the signal that Start left for the worker. Hand it on:
        // the worker takes it, sees kIdle, and ends without entering its loop.
        m_gate->Set();
    }
    m_thread.reset(); // waits for the worker to return
}

int PeriodicRunnable::Run(int elapsedMs)
{
    if (m_callback)
        return m_callback(elapsedMs, m_userData);
    return 1;
}

unsigned PeriodicRunnable::WorkerProcedure(void* parameter)
{
    static_cast<PeriodicRunnable*>(parameter)->WorkerLoop();
    return 0;
}

void PeriodicRunnable::WorkerLoop()
{
    m_gate->Wait();
    m_lastTime = 0.0;
    int expected = kStarting;
    if (!m_running.compare_exchange_strong(expected, kRunning)) {
        // Stopped before the loop began.
        m_gate->Set();
        return;
    }

    HiResTimer stopwatch;
    stopwatch.Restart();
    // Each interval is the rounded time since the loop began less what earlier intervals
    // handed over, so that the intervals add up to the clock within half a millisecond
    // however many there are. Rounding each cycle on its own would let the errors pile
    // up: cycles of 20.4 ms counted as 20 make everything driven by them run 2 % slow,
    // cycles of 20.6 ms counted as 21 make it run 2 % fast. The first interval is the
    // first cycle's time rounded on its own; a machine without a counter reads -1 s at
    // every cycle, so it hands -999 to the first Run and 0 to every later one.
    std::int64_t handedMs = 0;
    while (m_running.load() != kIdle) {
        const double t = stopwatch.ElapsedSeconds();
        m_lastTime = t;
        const std::int64_t totalMs = ToMilliseconds(t);
        const int ms = static_cast<int>(totalMs - handedMs);
        handedMs = totalMs;
        m_elapsed = ms;
        if (Run(ms) == 0)
            break;

        const auto work = static_cast<int>(ToMilliseconds(stopwatch.ElapsedSeconds() - t));
        const int rest = m_period - work;
        if (rest > 0)
            platform::Sleep(rest);
        platform::Sleep(m_period);
    }
    m_running.store(kIdle);
    m_gate->Set();
}
