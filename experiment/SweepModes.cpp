#include "SweepModes.h"

#include "BodyTheory.h"
#include "PointBody.h"
#include "Theory.h"

namespace experiment {

std::function<double(double)> HitsMode::TheoryCurve(const Point& point, int stepMs)
{
    return [point, stepMs](double speed) {
        PointSettings at = point;
        at.personSpeed = speed;
        return SteadyDensityHits(at, stepMs);
    };
}

std::function<double(double)> WaterMode::TheoryCurve(const Point& point, int)
{
    if (point.body3d)
        return BodyWaterCurve(point);
    return [point, rain = RainOf(point)](double speed) {
        WaterPoint at = point;
        at.personSpeed = speed;
        return PredictPointTotal(at, rain); // the faces' shares are not needed for a total
    };
}

} // namespace experiment
