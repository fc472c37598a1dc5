#pragma once

#include "BestSpeed.h"
#include "SweepRunner.h"

#include <functional>
#include <vector>

namespace experiment {

// The pixel mode's best speed and comparisons, as WaterBestSpeed.h gives the physical
// mode's: `like` gives everything but the speed (its single point, repeats, base seed, step
// and crossings per field), and every speed is crossed with the fields a one-point sweep
// at that speed would prepare, so that speeds are compared on common seeds.

// The hits the steady-density theory expects at each speed (the nominal count with the
// density the field really keeps), the rest as in `point`.
std::function<double(double)> HitsCurve(const PointSettings& point, int stepMs);

CommonSeedCrossings CrossHitsAtSpeeds(const SweepPlan& like, const std::vector<double>& speeds,
                                      const RunOptions& options);
BestSpeed FindHitsBestSpeed(const SweepPlan& like, double low, double high, const RunOptions& options);
SpeedDifference CompareHitsSpeeds(const SweepPlan& like, double first, double second, const RunOptions& options);

} // namespace experiment
