#pragma once

#include "CrossingSelection.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// The sweep engine of both modes: the crossings a selection asks for, dealt out by whole
// fields in index order to worker threads and handed on in the selection's order, so that
// what a caller sees is the same for every number of workers. A mode supplies only how a
// field is run and what a crossing returns; it knows nothing of threads.

namespace experiment {

// The cores this process may run on: its CPU affinity where the system tells it (so
// that under `taskset -c 0,1` it is 2), else std::thread::hardware_concurrency; at least 1.
int AvailableCores();

template <class Result>
struct RunOptionsOf {
    // Worker threads; 0 or less: one per available core (AvailableCores). Never more than
    // the fields to run.
    int jobs = 0;
    // Set from anywhere (a signal handler too: it is lock-free) to stop. A mode looks at
    // it while it runs a crossing, so a run stops within one step.
    const std::atomic<bool>* cancel = nullptr;
    // Called with each finished crossing in ascending index order, one call at a time
    // (from whichever worker completed the run of results, or the caller's thread), so
    // its output is the same for every number of jobs. Must not throw.
    std::function<void(const Result&)> onCrossing;
    // Called after each finished crossing with the number finished so far and the total,
    // one call at a time, on a worker thread. Must not throw.
    std::function<void(std::size_t finished, std::size_t total)> onProgress;
    // Called right before onProgress (in the same call at a time) with the work done and the
    // run's whole work in the mode's units (the pixel mode's expected steps): crossings may
    // differ a hundredfold in work, so time left is reckoned from these. Must not throw.
    std::function<void(long long workDone, long long workTotal)> onSteps;
};

template <class Result>
struct RunOutcomeOf {
    std::size_t delivered = 0; // crossings handed to onCrossing, a prefix of the requested ones
    bool cancelled = false;    // the cancel flag stopped the run before every crossing finished
    // After a cancel: crossings that finished beyond the first unfinished one, ascending.
    // They were not handed to onCrossing (that would break the order); they are whole
    // results, and a caller may write them wherever it keeps out-of-order rows.
    std::vector<Result> finishedAfterGap;
};

// What a mode gives the engine:
//   using Result = ...;  // a finished crossing, with its `index` in the plan
//   using Worker = ...;  // what one worker thread holds (a field), default-constructible
//   // Runs the crossings `work` asks for on one field, in order, handing each finished
//   // one with its work to deliver(result, work); returns early once stop() is true
//   // (`cancel` is the caller's flag alone, to hand to a crossing's step loop).
//   void RunField(Worker&, const FieldWork&, const std::atomic<bool>* cancel, const Stop& stop,
//                 const Deliver& deliver);
template <class Mode>
class OrderedRun {
public:
    using Result = typename Mode::Result;

    OrderedRun(Mode& mode, const CrossingSelection& crossings, const RunOptionsOf<Result>& options,
               long long workTotal)
        : m_mode(mode), m_crossings(crossings), m_options(options), m_fieldCount(crossings.FieldCount()),
          m_total(crossings.Count()), m_workTotal(workTotal)
    {
        if (m_fieldCount > 0)
            m_next = m_crossings.Field(0);
    }

    // Runs on options.jobs workers (the calling thread alone for one) and returns once
    // they have stopped; an exception from a worker (memory for a field, a callback that
    // threw) stops the others and is thrown here.
    RunOutcomeOf<Result> Run()
    {
        int jobs = m_options.jobs > 0 ? m_options.jobs : AvailableCores();
        jobs = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)), m_fieldCount));
        if (jobs <= 1) {
            Work();
        } else {
            std::vector<std::jthread> workers;
            workers.reserve(static_cast<std::size_t>(jobs));
            for (int i = 0; i < jobs; ++i)
                workers.emplace_back([this] { Work(); });
        }
        if (m_failure)
            std::rethrow_exception(m_failure);
        RunOutcomeOf<Result> outcome;
        outcome.delivered = m_delivered;
        outcome.cancelled = m_delivered < m_total;
        for (auto& [index, result] : m_pending)
            outcome.finishedAfterGap.push_back(result);
        return outcome;
    }

private:
    // A worker's loop: takes fields in index order until none is left or the run stops.
    void Work()
    {
        typename Mode::Worker worker{};
        const auto stop = [this] { return Stopping(); };
        const auto deliver = [this](const Result& result, long long work) { Deliver(result, work); };
        for (;;) {
            const std::size_t next = m_nextField.fetch_add(1, std::memory_order_relaxed);
            if (next >= m_fieldCount || Stopping())
                return;
            try {
                m_mode.RunField(worker, m_crossings.Field(next), m_options.cancel, stop, deliver);
            } catch (...) {
                const std::lock_guard hold(m_lock);
                if (!m_failure)
                    m_failure = std::current_exception();
                m_failed.store(true, std::memory_order_relaxed);
                return;
            }
        }
    }

    bool Stopping() const
    {
        return m_failed.load(std::memory_order_relaxed) ||
            (m_options.cancel && m_options.cancel->load(std::memory_order_relaxed));
    }

    void Deliver(const Result& result, long long work)
    {
        const std::lock_guard hold(m_lock);
        m_pending.emplace(result.index, result);
        ++m_finished;
        m_workDone += work;
        if (m_options.onSteps)
            m_options.onSteps(m_workDone, m_workTotal);
        if (m_options.onProgress)
            m_options.onProgress(m_finished, m_total);
        while (const std::optional<std::size_t> expected = Expected()) {
            const auto ready = m_pending.find(*expected);
            if (ready == m_pending.end())
                break;
            if (m_options.onCrossing)
                m_options.onCrossing(ready->second);
            m_pending.erase(ready);
            ++m_delivered;
            ++m_nextPosition;
        }
    }

    // The crossing to deliver next, in the selection's order; none when all are. Under `lock`.
    std::optional<std::size_t> Expected()
    {
        while (m_nextPosition >= m_next.positions.size()) {
            if (m_deliverField + 1 >= m_fieldCount)
                return std::nullopt;
            m_next = m_crossings.Field(++m_deliverField);
            m_nextPosition = 0;
        }
        return m_next.firstCrossing + static_cast<std::size_t>(m_next.positions[m_nextPosition]);
    }

    Mode& m_mode;
    const CrossingSelection& m_crossings;
    const RunOptionsOf<Result>& m_options;
    const std::size_t m_fieldCount;
    const std::size_t m_total;
    const long long m_workTotal;

    std::atomic<std::size_t> m_nextField{0};
    std::atomic<bool> m_failed{false}; // a worker threw; the others stop

    std::mutex m_lock; // guards everything below
    std::map<std::size_t, Result> m_pending;
    std::size_t m_delivered = 0; // requested crossings handed to onCrossing
    std::size_t m_finished = 0;
    long long m_workDone = 0;
    std::exception_ptr m_failure;
    FieldWork m_next;               // the field of the next crossing to deliver
    std::size_t m_deliverField = 0; // its number in the selection
    std::size_t m_nextPosition = 0; // the next of its positions to deliver
};

// Runs `crossings` of a mode's plan: see OrderedRun.
template <class Mode>
RunOutcomeOf<typename Mode::Result> RunOrdered(Mode& mode, const CrossingSelection& crossings,
                                                const RunOptionsOf<typename Mode::Result>& options,
                                                long long workTotal)
{
    return OrderedRun<Mode>(mode, crossings, options, workTotal).Run();
}

} // namespace experiment
