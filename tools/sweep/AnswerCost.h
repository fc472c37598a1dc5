#pragma once

#include "experiment/SweepPlan.h"
#include "experiment/WaterSweep.h"

#include <utility>

namespace sweep {

// --compare crosses each curve of the plan at its two speeds, --repeats times each: a
// comparison past a year of one core is refused (UsageError) before it runs, by the cost
// each mode's sweep uses for its own bound.
void CheckCompareCost(const experiment::SweepPlan& plan, std::pair<double, double> speeds, int jobs);
void CheckCompareCost(const experiment::WaterPlan& plan, std::pair<double, double> speeds, int jobs);

} // namespace sweep
