#pragma once

#include "experiment/SweepPlan.h"
#include "experiment/WaterSweep.h"
#include "tools/sweep/SweepOptions.h" // SweepCommand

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
// --compare walker@1.4,runner@4: the two built-in bodies, each at its speed, on common
// seeds, for each curve of the plan's other lists, with the second's water over the first's.
std::string CompareBodiesLines(const experiment::WaterPlan& plan,
                               const std::pair<SweepCommand::BodyAtSpeed, SweepCommand::BodyAtSpeed>& sides, int jobs,
                               const std::atomic<bool>* cancel);
std::string CompareLines(const experiment::SweepPlan& plan, std::pair<double, double> speeds, int jobs,
                         const std::atomic<bool>* cancel);

} // namespace sweep
