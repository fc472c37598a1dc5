#pragma once

#include "CrossingSelection.h"
#include "SweepPlan.h"
#include "Theory.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace experiment {

// One finished crossing.
struct CrossingResult {
    std::size_t index = 0;  // the crossing's number in the plan
    std::size_t point = 0;  // index / repeats
    int repeat = 0;         // index % repeats
    std::uint32_t seed = 0; // the seed its field was prepared with (FieldOf)
    int fieldPosition = 0;  // its place on that field; 0: a freshly settled field
    int hits = 0;           // drops collected
    double seconds = 0.0;   // the walk timer on simulated time, s: steps x the step interval
    Predictions predicted;  // the point's predictions, the same for all its crossings
};

// The cores this process may run on: its CPU affinity where the system tells it (so
// that under `taskset -c 0,1` it is 2), else std::thread::hardware_concurrency; at least 1.
int AvailableCores();

struct RunOptions {
    // Worker threads; 0 or less: one per available core (AvailableCores). Never more than
    // the fields to run.
    int jobs = 0;
    // Set from anywhere (a signal handler too: it is lock-free) to stop. The workers look
    // at it before every step, so a run stops within one step (well under a millisecond
    // at the dialog's view).
    const std::atomic<bool>* cancel = nullptr;
    // Called with each finished crossing in ascending index order, one call at a time
    // (from whichever worker completed the run of results, or the caller's thread), so
    // its output is the same for every number of jobs. Must not throw.
    std::function<void(const CrossingResult&)> onCrossing;
    // Called after each finished crossing with the number finished so far and the total,
    // one call at a time, on a worker thread. Must not throw.
    std::function<void(std::size_t finished, std::size_t total)> onProgress;
    // Called right before onProgress (in the same call at a time) with the work done and the
    // run's whole work in expected steps (ExpectedSteps): the crossings of one sweep differ
    // a hundredfold in steps, so time left is reckoned from these rather than from the
    // number finished. Must not throw.
    std::function<void(long long stepsDone, long long stepsTotal)> onSteps;
};

// The steps a crossing of the plan is expected to take when it is run: its walk and the
// settle before it (a fresh field's, or the wake's with the refill's phase on a reused one).
long long ExpectedSteps(const SweepPlan& plan, std::size_t crossing);

struct RunOutcome {
    std::size_t delivered = 0; // crossings handed to onCrossing, a prefix of the requested ones
    bool cancelled = false;    // the cancel flag stopped the run before every crossing finished
    // After a cancel: crossings that finished beyond the first unfinished one, ascending.
    // They were not handed to onCrossing (that would break the order); they are whole
    // results, and a caller may write them wherever it keeps out-of-order rows.
    std::vector<CrossingResult> finishedAfterGap;
};

// Runs the crossings `crossings` (ascending, no repeats, each below CrossingCount(plan))
// of a plan that CheckPlan accepts (otherwise throws std::invalid_argument with the
// reason, before running anything), on options.jobs worker threads, each holding one
// field at a time. Work is dealt out by whole fields, in index order. A crossing on a
// reused field needs the crossings before it on that field: they are run (not delivered)
// when not requested, so every crossing's hits are the same however the crossings are
// split into shards. Returns when every crossing is delivered or, after a cancel, when
// the workers have stopped and every finished crossing up to the first unfinished one has
// been delivered. An exception from a worker (memory for a field, or a callback that
// threw) stops the others and is thrown here once they have stopped.
RunOutcome RunSweep(const SweepPlan& plan, const std::vector<std::size_t>& crossings, const RunOptions& options);
// The same for the crossings a selection derives, which holds nothing per crossing: the
// memory a run takes does not grow with the number of crossings.
RunOutcome RunSweep(const SweepPlan& plan, const CrossingSelection& crossings, const RunOptions& options);
// Every crossing of the plan, derived as it goes.
RunOutcome RunSweep(const SweepPlan& plan, const RunOptions& options);

} // namespace experiment
