#pragma once

#include "platform/kernel/AutoResetEvent.h"
#include "platform/kernel/Thread.h"

#include <atomic>
#include <cstdint>

// Base of everything that works periodically on a worker thread of its own: the worker
// calls the virtual Run over and over with the wall-clock milliseconds since the previous
// call, and sleeps between calls (the rest of the period, then one whole period more).
// The intervals are whole milliseconds that add up to the time since the loop began
// within half a millisecond: whatever one interval's rounding leaves, the next one gets.
//
// A derived class whose Run uses its own members must call Stop() at the start of its
// destructor: the worker looks Run up afresh on every cycle, and this base is destroyed
// only after the derived members are gone.
class PeriodicRunnable {
public:
    using Callback = int (*)(int elapsedMs, std::intptr_t userData);

    PeriodicRunnable() = default;
    virtual ~PeriodicRunnable();
    PeriodicRunnable(const PeriodicRunnable&) = delete;
    PeriodicRunnable& operator=(const PeriodicRunnable&) = delete;

    // Starts a worker with this period unless one is running already (whose period then
    // stays). Does not wait for the worker to begin.
    void Start(int periodMs);
    // Ends the worker and waits until it has left its loop. Never call it from Run.
    void Stop();
    bool IsRunning() const noexcept { return m_running.load() != kIdle; }

    // One step on the worker thread; nonzero keeps the loop going, 0 ends it.
    virtual int Run(int elapsedMs);

    // Values of m_running.
    static constexpr int kIdle = 0;
    static constexpr int kRunning = 1;
    // Start has created the worker but it has not entered its loop yet. Stop turns this
    // back to kIdle, and a worker that finds kIdle when it takes the gate never enters
    // the loop: that is how a Stop right after Start ends a worker that has not begun.
    static constexpr int kStarting = 2;

    Callback m_callback = nullptr;    // serves the default Run; nothing in the program sets it
    int m_period = 0;                 // ms; read by the worker on every cycle
    int m_elapsed = 0;                // ms; the interval last handed to Run (worker only)
    double m_lastTime = 0.0;          // seconds on the worker's stopwatch at the last Run (worker only)
    std::atomic<int> m_running{kIdle};// written by Start/Stop and by the worker as it ends
    std::intptr_t m_userData = 0;     // handed to m_callback
    platform::ThreadHandle m_thread;  // the latest worker; only Start, Stop and the destructor touch it
    platform::EventHandle m_gate;     // held by the running worker, signalled as it leaves its loop

private:
    static unsigned WorkerProcedure(void* parameter);
    void WorkerLoop();
};
