#include "HitsBestSpeed.h"

#include <stdexcept>

namespace experiment {

namespace {

SweepPlan AtSpeed(const SweepPlan& like, double speed)
{
    if (like.points.size() != 1)
        throw std::invalid_argument("the best speed takes one point's settings");
    SweepPlan plan = like;
    plan.points.front().personSpeed = speed;
    return plan;
}

} // namespace

std::function<double(double)> HitsCurve(const PointSettings& point, int stepMs)
{
    return [point, stepMs](double speed) {
        PointSettings at = point;
        at.personSpeed = speed;
        return SteadyDensityHits(at, stepMs);
    };
}

CommonSeedCrossings CrossHitsAtSpeeds(const SweepPlan& like, const std::vector<double>& speeds,
                                      const RunOptions& options)
{
    CommonSeedCrossings crossings;
    crossings.speeds = speeds;
    for (double speed : speeds) {
        std::vector<double> hits;
        RunOptions run = options;
        run.onCrossing = [&hits](const CrossingResult& result) { hits.push_back(result.hits); };
        const RunOutcome outcome = RunSweep(AtSpeed(like, speed), run);
        crossings.water.push_back(std::move(hits));
        if (outcome.cancelled)
            break;
    }
    return crossings;
}

BestSpeed FindHitsBestSpeed(const SweepPlan& like, double low, double high, const RunOptions& options)
{
    const std::function<double(double)> curve = HitsCurve(AtSpeed(like, low).points.front(), like.stepMs);
    const CurveLowest theory = LocateLowest(curve, low, high);
    const CommonSeedCrossings crossings = CrossHitsAtSpeeds(like, BracketSpeeds(curve, theory, low, high), options);
    return EstimateBestSpeed(curve, theory, crossings);
}

SpeedDifference CompareHitsSpeeds(const SweepPlan& like, double first, double second, const RunOptions& options)
{
    const CommonSeedCrossings crossings = CrossHitsAtSpeeds(like, {first, second}, options);
    if (crossings.water.size() != 2)
        throw std::runtime_error("the comparison was cancelled");
    return ComparePaired(first, crossings.water[0], second, crossings.water[1]);
}

} // namespace experiment
