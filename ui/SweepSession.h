#pragma once

#include "experiment/CrossingSelection.h"
#include "experiment/SweepModes.h"
#include "ThreadedSweep.h"

#include <QObject>

#include <cstddef>
#include <functional>
#include <utility>

// Runs one sweep of either mode's engine away from the user-interface thread: a thread
// of its own drives the engine, whose workers hand every finished crossing to it, and it
// passes each on to the user-interface thread by a queued call. Nothing on the
// user-interface thread waits for the engine while it runs: Cancel only raises the flag
// the engine looks at before every step, and the end arrives as a call like the others.
//
// The callbacks run on the user-interface thread (the one this object lives in). The
// destructor cancels a sweep still under way and waits for its thread, which the cancel
// ends within a step of each worker.
template <class Mode>
class SweepSessionOf : public QObject {
public:
    using Plan = typename Mode::Plan;
    using Result = typename Mode::Result;
    // How a sweep ended: every crossing finished, cancelled, or stopped by a failure of
    // the engine (want of memory among them).
    using End = SweepEnd;
    // What runs a plan's crossings: the mode's engine, unless a test stands in another.
    using Engine = std::function<typename Mode::Outcome(const Plan&, const typename Mode::Options&)>;

    struct Callbacks {
        // Every finished crossing, in index order; after a cancel also those that finished
        // beyond the first unfinished one, at the end.
        std::function<void(const Result&)> crossing;
        std::function<void(std::size_t finished, std::size_t total)> progress;
        // The sweep has ended, and how. Its thread is gone once this runs.
        std::function<void(SweepEnd end)> ended;
    };

    // Runs its sweeps on `engine`; empty: the mode's engine.
    explicit SweepSessionOf(QObject* parent = nullptr, Engine engine = {})
        : QObject(parent), m_engine(engine ? std::move(engine) : Engine(RunEveryCrossing)), m_sweep(this)
    {
    }
    ~SweepSessionOf() override = default;

    // Starts a plan that the mode's check accepts, on `jobs` engine workers (0: one per
    // core). False when a sweep is still under way.
    bool Start(const Plan& plan, int jobs, Callbacks callbacks)
    {
        if (m_sweep.Running())
            return false;
        m_callbacks = std::move(callbacks);
        auto body = [this, plan, jobs](const std::atomic<bool>* cancel) {
            typename Mode::Options options;
            options.jobs = jobs;
            options.cancel = cancel;
            options.onCrossing = [this](const Result& result) {
                m_sweep.Post([this, result] {
                    if (m_callbacks.crossing)
                        m_callbacks.crossing(result);
                });
            };
            options.onSteps = [this](long long done, long long all) {
                m_sweep.Post([this, done, all] { m_sweep.SetWork(done, all); });
            };
            options.onProgress = [this](std::size_t finished, std::size_t total) {
                m_sweep.Post([this, finished, total] {
                    if (m_callbacks.progress)
                        m_callbacks.progress(finished, total);
                });
            };
            const typename Mode::Outcome outcome = m_engine(plan, options);
            for (const Result& result : outcome.finishedAfterGap)
                options.onCrossing(result);
            return outcome.cancelled;
        };
        return m_sweep.Start(body, [this](SweepEnd end) {
            if (m_callbacks.ended)
                m_callbacks.ended(end);
        });
    }
    // Asks the running sweep to stop; returns at once.
    void Cancel() { m_sweep.Cancel(); }
    // Cancels a sweep under way, waits for its thread and hands over, at once, everything
    // it had posted and its end: for an owner about to go, so that no finished crossing is
    // lost. Waits at most a step of each engine worker.
    void Finish() { m_sweep.Finish(); }
    // A sweep has started and its end has not been handed over yet.
    bool Running() const noexcept { return m_sweep.Running(); }

    // Seconds since the sweep started, and the time the rest will take at the rate so far,
    // reckoned from the share of the sweep's work done (the pixel mode's crossings differ
    // a hundredfold in steps), or from the crossings finished before the engine has told
    // it (negative before the first crossing).
    double ElapsedSeconds() const { return m_sweep.ElapsedSeconds(); }
    double SecondsLeft(std::size_t finished, std::size_t total) const { return m_sweep.SecondsLeft(finished, total); }

private:
    static typename Mode::Outcome RunEveryCrossing(const Plan& plan, const typename Mode::Options& options)
    {
        return Mode::Run(plan, *experiment::ShardSelection(experiment::LayoutOf(plan), 1, 1), options);
    }

    Engine m_engine;
    Callbacks m_callbacks; // user-interface thread only
    ThreadedSweep m_sweep; // last: its destructor waits for the thread that uses the above
};

using SweepSession = SweepSessionOf<experiment::HitsMode>;
using WaterSweepSession = SweepSessionOf<experiment::WaterMode>;
