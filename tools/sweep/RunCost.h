#pragma once

#include "experiment/CrossingSelection.h"
#include "experiment/SweepPlan.h"

#include <string>

namespace sweep {

// A time for people: "12 minutes", "3.5 hours", "2.1 days", "40 years".
std::string Duration(double seconds);

// Says on standard error (unless quiet) how long a run of `size` ("120 crossings") that
// takes `coreSeconds` of one core will take on `jobs` cores (0: all there are), when that
// is long enough to be worth knowing before it starts.
void NoteLongRun(const std::string& size, double coreSeconds, int jobs, bool quiet);

// A sweep that cannot finish is refused (UsageError) before it takes memory or time; one
// that will take long says so first on standard error (unless quiet), so that its user
// can cut it into shards or Ctrl+C it knowing the finished rows are kept.
void CheckCost(const experiment::SweepPlan& plan, const experiment::CrossingSelection& crossings, int jobs,
               bool quiet);

} // namespace sweep
