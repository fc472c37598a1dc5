#pragma once

#include "experiment/SweepPlan.h"
#include "experiment/WaterSweep.h"

#include <atomic>
#include <string>
#include <utility>

namespace sweep {

// What --best and --compare print: for each curve of a plan (its points alike but for the
// speed), the driest speed within the curve's speeds, or two speeds compared, each on
// crossings with common seeds; water in mL in the physical mode, hits in the pixel mode.
// Throws UsageError when a curve has one speed only (--best needs a range) or a plan has
// one crossing a speed. Cancelled (cancel set) part way, returns what was answered, or
// throws std::invalid_argument or std::runtime_error from the unfinished answer.
std::string BestSpeedLines(const experiment::WaterPlan& plan, int jobs, const std::atomic<bool>* cancel);
std::string CompareLines(const experiment::WaterPlan& plan, std::pair<double, double> speeds, int jobs,
                         const std::atomic<bool>* cancel);
std::string BestSpeedLines(const experiment::SweepPlan& plan, int jobs, const std::atomic<bool>* cancel);
std::string CompareLines(const experiment::SweepPlan& plan, std::pair<double, double> speeds, int jobs,
                         const std::atomic<bool>* cancel);

} // namespace sweep
