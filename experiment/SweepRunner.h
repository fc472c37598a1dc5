#pragma once

#include "CrossingSelection.h"
#include "OrderedRun.h"
#include "SweepPlan.h"
#include "Theory.h"

#include <cstddef>
#include <cstdint>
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

// The pixel mode's run: the workers look at the cancel flag before every step, so a run
// stops within one step (well under a millisecond at the dialog's view); onSteps counts
// expected steps (ExpectedSteps).
using RunOptions = RunOptionsOf<CrossingResult>;
using RunOutcome = RunOutcomeOf<CrossingResult>;

// The steps a crossing of the plan is expected to take when it is run: its walk and the
// settle before it (a fresh field's, or the wake's with the refill's phase on a reused one).
long long ExpectedSteps(const SweepPlan& plan, std::size_t crossing);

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
