#pragma once

#include "experiment/WaterSweep.h"

#include <atomic>
#include <string>
#include <utility>

namespace sweep {

// What --best and --compare print: for each curve of a physical plan (its points alike but
// for the speed), the driest speed within the curve's speeds, or the water of two speeds
// compared, each on crossings with common seeds. Throws UsageError when a curve has one
// speed only (--best needs a range). Cancelled (cancel set), returns what was answered.
std::string BestSpeedLines(const experiment::WaterPlan& plan, int jobs, const std::atomic<bool>* cancel);
std::string CompareLines(const experiment::WaterPlan& plan, std::pair<double, double> speeds, int jobs,
                         const std::atomic<bool>* cancel);

} // namespace sweep
