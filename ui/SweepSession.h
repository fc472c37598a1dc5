#pragma once

#include "experiment/SweepPlan.h"
#include "experiment/SweepRunner.h"
#include "ThreadedSweep.h"

#include <QObject>

#include <cstddef>
#include <functional>

// Runs one sweep of the experiment engine away from the user-interface thread: a thread
// of its own drives the engine, whose workers hand every finished crossing to it, and it
// passes each on to the user-interface thread by a queued call. Nothing on the
// user-interface thread waits for the engine while it runs: Cancel only raises the flag
// the engine looks at before every step, and the end arrives as a call like the others.
//
// The callbacks run on the user-interface thread (the one this object lives in). The
// destructor cancels a sweep still under way and waits for its thread, which the cancel
// ends within a step of each worker.
class SweepSession : public QObject {
    Q_OBJECT

public:
    // What runs a plan's crossings: experiment::RunSweep, unless a test stands in another.
    using Engine = std::function<experiment::RunOutcome(const experiment::SweepPlan&, const experiment::RunOptions&)>;

    struct Callbacks {
        // Every finished crossing, in index order; after a cancel also those that finished
        // beyond the first unfinished one, at the end.
        std::function<void(const experiment::CrossingResult&)> crossing;
        std::function<void(std::size_t finished, std::size_t total)> progress;
        // The sweep has ended, and how. Its thread is gone once this runs.
        std::function<void(SweepEnd end)> ended;
    };

    // Runs its sweeps on `engine`; empty: the experiment engine.
    explicit SweepSession(QObject* parent = nullptr, Engine engine = {});
    ~SweepSession() override;

    // Starts a plan that experiment::CheckPlan accepts, on `jobs` engine workers (0: one
    // per core). False when a sweep is still under way.
    bool Start(const experiment::SweepPlan& plan, int jobs, Callbacks callbacks);
    // Asks the running sweep to stop; returns at once.
    void Cancel() { m_sweep.Cancel(); }
    // Cancels a sweep under way, waits for its thread and hands over, at once, everything
    // it had posted and its end: for an owner about to go, so that no finished crossing is
    // lost. Waits at most a step of each engine worker.
    void Finish() { m_sweep.Finish(); }
    // A sweep has started and its end has not been handed over yet.
    bool Running() const noexcept { return m_sweep.Running(); }

    // Seconds since the sweep started, and the time the rest will take at the rate so far,
    // reckoned from the share of the sweep's expected steps done (its crossings differ a
    // hundredfold in steps), or from the crossings finished before the engine has told it
    // (negative before the first crossing).
    double ElapsedSeconds() const { return m_sweep.ElapsedSeconds(); }
    double SecondsLeft(std::size_t finished, std::size_t total) const { return m_sweep.SecondsLeft(finished, total); }

private:
    Engine m_engine;
    Callbacks m_callbacks; // user-interface thread only
    ThreadedSweep m_sweep; // last: its destructor waits for the thread that uses the above
};
