#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>

// How a sweep ended: every crossing finished, cancelled, or stopped by the engine for
// want of memory (a field it could not make) or by another failure.
enum class SweepEnd { Completed, Cancelled, OutOfMemory, Failed };

// A sweep running on a thread of its own, for a session on the user-interface thread:
// the thread runs the session's engine call and hands everything it reports to the
// user-interface thread as queued calls to the session (`receiver`), so that only that
// thread touches the session's state and widgets. Cancel only raises the flag the engine
// looks at before every step; the end arrives as a queued call like the others, with how
// the engine stopped read from what it returned or threw.
//
// The owning session holds it as its last member, so that the destructor, which cancels
// a sweep still under way and waits for its thread, runs while everything the thread
// uses is still there.
class ThreadedSweep {
public:
    // Runs on the sweep's thread with the flag the engine is to watch; returns whether
    // the engine reported itself cancelled. What it throws ends the sweep as failed
    // (std::bad_alloc: out of memory).
    using Body = std::function<bool(const std::atomic<bool>* cancel)>;

    explicit ThreadedSweep(QObject* receiver) : m_receiver(receiver) {}
    ~ThreadedSweep();
    ThreadedSweep(const ThreadedSweep&) = delete;
    ThreadedSweep& operator=(const ThreadedSweep&) = delete;

    // Starts `body` on a thread of its own; `ended` runs on the user-interface thread
    // once the thread is gone. False when a sweep is still under way.
    bool Start(Body body, std::function<void(SweepEnd end)> ended);
    // Asks the running sweep to stop; returns at once.
    void Cancel();
    // Cancels a sweep under way, waits for its thread and hands over, at once, everything
    // it had posted and its end: for an owner about to go, so that nothing finished is lost.
    void Finish();
    // A sweep has started and its end has not been handed over yet.
    bool Running() const noexcept { return m_running; }

    // From the sweep's thread: runs `call` on the user-interface thread, in order.
    void Post(std::function<void()> call) const;

    // User-interface thread: the sweep's expected steps done and in all, when the engine
    // tells them; SecondsLeft reckons from them with the crossings finished (TimeLeft).
    void SetWork(long long stepsDone, long long stepsTotal) noexcept
    {
        m_stepsDone = stepsDone;
        m_stepsTotal = stepsTotal;
    }
    // Seconds since the sweep started, and the time the rest will take at the rate so far
    // (negative before the first crossing).
    double ElapsedSeconds() const;
    double SecondsLeft(std::size_t finished, std::size_t total) const;

private:
    void Join();

    QObject* m_receiver;
    std::atomic<bool> m_cancel{false}; // raised by Cancel and the destructor, read by the engine
    std::thread m_thread;              // started and joined on the user-interface thread only
    bool m_running = false;            // user-interface thread only
    std::function<void(SweepEnd)> m_ended; // user-interface thread only
    QElapsedTimer m_clock;
    long long m_stepsDone = 0;         // expected steps done, and of all: user-interface thread only
    long long m_stepsTotal = 0;
};
