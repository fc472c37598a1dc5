#pragma once

#include "BestSpeed.h"
#include "WaterSweep.h"

#include <functional>
#include <vector>

namespace experiment {

// The physical mode's best speed and comparisons, for the tool and the windows alike.
// `like` gives everything but the speed: its single point (any speed), its repeats, base
// seed, step and density. Every speed is crossed with the seeds CrossingSeed(baseSeed, j)
// for j = 0 .. repeats - 1, the seeds a one-point sweep at that speed would use, so that
// speeds are compared on common seeds.

// The water the theory expects on the body at each speed (mL), the rest as in `point`.
std::function<double(double)> WaterCurve(const WaterPoint& point);

// Crossings at each speed, total water on the body per seed. Cancelled (options.cancel)
// part way, the rows are shorter than the repeats.
CommonSeedCrossings CrossAtSpeeds(const WaterPlan& like, const std::vector<double>& speeds,
                                  const WaterRunOptions& options);

// The driest speed within [low, high]: on the theory's curve, then bracketed with
// crossings (BestSpeed.h).
BestSpeed FindWaterBestSpeed(const WaterPlan& like, double low, double high, const WaterRunOptions& options);

// The water at two speeds, paired on their seeds.
SpeedDifference CompareWaterSpeeds(const WaterPlan& like, double first, double second,
                                   const WaterRunOptions& options);

} // namespace experiment
