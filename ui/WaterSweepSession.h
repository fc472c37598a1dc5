#pragma once

#include "experiment/WaterSweep.h"
#include "ThreadedSweep.h"

#include <QObject>

#include <cstddef>
#include <functional>

// Runs one sweep of the physical mode away from the user-interface thread, as
// SweepSession does for the pixel mode: a thread of its own drives the engine, whose
// workers hand every finished crossing to it, and it passes each on to the
// user-interface thread by a queued call. Cancel only raises the flag the engine looks at
// before every step; the end arrives as a call like the others.
//
// The callbacks run on the user-interface thread (the one this object lives in). The
// destructor cancels a sweep still under way and waits for its thread.
class WaterSweepSession : public QObject {
    Q_OBJECT

public:
    // How a sweep ended: every crossing finished, cancelled, or stopped by a failure of
    // the engine (want of memory among them).
    using End = SweepEnd;

    // What runs a plan's crossings: experiment::RunWaterSweep, unless a test stands in another.
    using Engine = std::function<experiment::WaterRunOutcome(const experiment::WaterPlan&,
                                                             const experiment::WaterRunOptions&)>;

    struct Callbacks {
        std::function<void(const experiment::WaterCrossingResult&)> crossing; // in index order
        std::function<void(std::size_t finished, std::size_t total)> progress;
        std::function<void(End end)> ended; // its thread is gone once this runs
    };

    explicit WaterSweepSession(QObject* parent = nullptr, Engine engine = {});
    ~WaterSweepSession() override;

    // Starts a plan that experiment::CheckWaterPlan accepts, on `jobs` workers (0: one
    // per core). False when a sweep is still under way.
    bool Start(const experiment::WaterPlan& plan, int jobs, Callbacks callbacks);
    // Asks the running sweep to stop; returns at once.
    void Cancel() { m_sweep.Cancel(); }
    // Cancels a sweep under way, waits for its thread and hands over, at once, everything
    // it had posted and its end: for an owner about to go.
    void Finish() { m_sweep.Finish(); }
    bool Running() const noexcept { return m_sweep.Running(); }

    double ElapsedSeconds() const { return m_sweep.ElapsedSeconds(); }
    // The time the rest will take at the rate so far; negative before the first crossing.
    double SecondsLeft(std::size_t finished, std::size_t total) const { return m_sweep.SecondsLeft(finished, total); }

private:
    Engine m_engine;
    Callbacks m_callbacks; // user-interface thread only
    ThreadedSweep m_sweep; // last: its destructor waits for the thread that uses the above
};
