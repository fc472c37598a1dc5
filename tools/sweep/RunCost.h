#pragma once

#include "experiment/CrossingSelection.h"
#include "experiment/SweepPlan.h"

#include <cstddef>
#include <string>

namespace sweep {

// A time for people: "12 minutes", "3.5 hours", "2.1 days", "40 years".
std::string Duration(double seconds);

// What a run will cost, reckoned from its plan before it starts: each mode has its own
// estimate (CostOf), one check (CheckCost) judges them all.
struct RunCost {
    std::string size;        // what is run, as a refusal and the note name it ("120 crossings"); empty: not said
    double coreSeconds = 0;  // s of one core
    std::string smaller;     // how to make it smaller, said after "make it smaller"
};

// The pixel mode's cost of `crossings` of the plan's crossings: their share of its
// pixel-steps (experiment::PlanPixelSteps).
RunCost CostOf(const experiment::SweepPlan& plan, std::size_t crossings);

// A run past a year of one core cannot finish where it is started: it is refused
// (UsageError, naming it by `what`: "the sweep", "--compare") before it takes memory or
// time. One of ten minutes or more on `jobs` cores (0: all there are) says so first on
// standard error (unless quiet), so that its user can cut it into shards or Ctrl+C it
// knowing the finished rows are kept.
void CheckCost(const RunCost& cost, const std::string& what, int jobs, bool quiet);

} // namespace sweep
