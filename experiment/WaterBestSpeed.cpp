#include "WaterBestSpeed.h"

#include "BodyTheory.h"
#include "PointBody.h"

#include <stdexcept>

namespace experiment {

namespace {

WaterPlan AtSpeed(const WaterPlan& like, double speed)
{
    if (like.points.size() != 1)
        throw std::invalid_argument("the best speed takes one point's settings");
    WaterPlan plan = like;
    plan.points.front().personSpeed = speed;
    return plan;
}

} // namespace

std::function<double(double)> WaterCurve(const WaterPoint& point)
{
    if (point.body3d)
        return BodyWaterCurve(point);
    return [point, rain = RainOf(point)](double speed) {
        WaterPoint at = point;
        at.personSpeed = speed;
        return PredictPointWater(at, rain).Total();
    };
}

CommonSeedCrossings CrossAtSpeeds(const WaterPlan& like, const std::vector<double>& speeds,
                                  const WaterRunOptions& options)
{
    CommonSeedCrossings crossings;
    crossings.speeds = speeds;
    for (double speed : speeds) {
        const WaterPlan plan = AtSpeed(like, speed);
        std::vector<double> water;
        WaterRunOptions run = options;
        run.onCrossing = [&water](const WaterCrossingResult& result) { water.push_back(result.taken.Total()); };
        const WaterRunOutcome outcome = RunWaterSweep(plan, run);
        crossings.water.push_back(std::move(water));
        if (outcome.cancelled)
            break;
    }
    return crossings;
}

BestSpeed FindWaterBestSpeed(const WaterPlan& like, double low, double high, const WaterRunOptions& options)
{
    const std::function<double(double)> curve = WaterCurve(AtSpeed(like, low).points.front());
    const CurveLowest theory = LocateLowest(curve, low, high);
    const CommonSeedCrossings crossings = CrossAtSpeeds(like, BracketSpeeds(curve, theory, low, high), options);
    return EstimateBestSpeed(curve, theory, crossings);
}

SpeedDifference CompareWaterSpeeds(const WaterPlan& like, double first, double second,
                                   const WaterRunOptions& options)
{
    const CommonSeedCrossings crossings = CrossAtSpeeds(like, {first, second}, options);
    if (crossings.water.size() != 2)
        throw std::runtime_error("the comparison was cancelled");
    return ComparePaired(first, crossings.water[0], second, crossings.water[1]);
}

} // namespace experiment
