#pragma once

#include "BestSpeed.h"
#include "SweepModes.h"

#include <stdexcept>
#include <vector>

// The best speed and two speeds compared, in either mode, for the tool and the windows
// alike. `like` gives everything but the speed: its single point (any speed), its repeats,
// base seed and the rest of its plan. Every speed is crossed with the crossings a
// one-point sweep at that speed would run (the same seeds, the same fields), so that
// speeds are compared on common seeds.

namespace experiment {

template <class Mode>
typename Mode::Plan AtSpeed(const typename Mode::Plan& like, double speed)
{
    if (like.points.size() != 1)
        throw std::invalid_argument("the best speed takes one point's settings");
    typename Mode::Plan plan = like;
    plan.points.front().personSpeed = speed;
    return plan;
}

// Crossings at each speed, what each seed took. Cancelled (options.cancel) part way, the
// rows are shorter than the repeats.
template <class Mode>
CommonSeedCrossings CrossAtSpeeds(const typename Mode::Plan& like, const std::vector<double>& speeds,
                                  const typename Mode::Options& options)
{
    CommonSeedCrossings crossings;
    crossings.speeds = speeds;
    for (double speed : speeds) {
        const typename Mode::Plan plan = AtSpeed<Mode>(like, speed);
        std::vector<double> taken;
        typename Mode::Options run = options;
        run.onCrossing = [&taken](const typename Mode::Result& result) { taken.push_back(Mode::Taken(result)); };
        const typename Mode::Outcome outcome = Mode::Run(plan, *ShardSelection(LayoutOf(plan), 1, 1), run);
        crossings.water.push_back(std::move(taken));
        if (outcome.cancelled)
            break;
    }
    return crossings;
}

// The driest speed within [low, high]: on the theory's curve, then bracketed with
// crossings (BestSpeed.h).
template <class Mode>
BestSpeed FindBestSpeed(const typename Mode::Plan& like, double low, double high,
                        const typename Mode::Options& options)
{
    const std::function<double(double)> curve = Mode::TheoryCurve(AtSpeed<Mode>(like, low).points.front(), like.stepMs);
    const CurveLowest theory = LocateLowest(curve, low, high);
    const CommonSeedCrossings crossings =
        CrossAtSpeeds<Mode>(like, BracketSpeeds(curve, theory, low, high), options);
    return EstimateBestSpeed(curve, theory, crossings);
}

// What two speeds take, paired on their seeds.
template <class Mode>
SpeedDifference CompareSpeeds(const typename Mode::Plan& like, double first, double second,
                              const typename Mode::Options& options)
{
    const CommonSeedCrossings crossings = CrossAtSpeeds<Mode>(like, {first, second}, options);
    if (crossings.water.size() != 2)
        throw std::runtime_error("the comparison was cancelled");
    return ComparePaired(first, crossings.water[0], second, crossings.water[1]);
}

} // namespace experiment
