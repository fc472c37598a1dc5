#include "WaterPoint.h"

#include "PointBody.h"

#include <cmath>
#include <sstream>

namespace experiment {

namespace {

std::string Show(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

bool Positive(double value)
{
    return std::isfinite(value) && value > 0.0;
}

} // namespace

DropSizeDistribution RainOf(const WaterPoint& point)
{
    if (point.dropDiameter > 0.0)
        return SingleSizeRain(point.rainRate, point.dropDiameter);
    return MarshallPalmerRain(point.rainRate);
}

bool SameWaterCurve(const WaterPoint& a, const WaterPoint& b)
{
    return a.rainRate == b.rainRate && a.dropDiameter == b.dropDiameter && a.body.height == b.body.height &&
        a.body.depth == b.body.depth && a.body.breadth == b.body.breadth && a.distance == b.distance &&
        a.windSpeed == b.windSpeed && a.crossWind == b.crossWind && a.shape == b.shape && a.lean == b.lean &&
        a.umbrellaRadius == b.umbrellaRadius && a.umbrellaHeight == b.umbrellaHeight && a.body3d == b.body3d;
}

std::optional<Refusal> CheckWaterPoint(const WaterPoint& point)
{
    if (!Positive(point.personSpeed))
        return Refusal{Setting::PersonSpeed,
                       "person speed must be a finite number above 0 m/s, not " + Show(point.personSpeed)};
    if (!Positive(point.rainRate) || point.rainRate > kMostRainRate)
        return Refusal{Setting::RainRate, "rain rate must be above 0 and at most 1000 mm/h, not " + Show(point.rainRate)};
    if (!std::isfinite(point.dropDiameter) || point.dropDiameter < 0.0 ||
        (point.dropDiameter > 0.0 && (point.dropDiameter < kLeastDropMm || point.dropDiameter > kLargestDropMm)))
        return Refusal{Setting::DropSize, "drop size must be " + Show(kLeastDropMm) + " to " + Show(kLargestDropMm) +
                                              " mm, not " + Show(point.dropDiameter)};
    const BoxSize& body = point.body;
    for (const double side : {body.height, body.depth, body.breadth}) {
        if (!Positive(side) || side > kMostBodySide)
            return Refusal{Setting::Body,
                           "the body's height, depth and breadth must be above 0 and at most 10 m, not " + Show(side)};
    }
    if (auto bad = CheckBodyShape(point))
        return bad;
    if (!Positive(point.distance) || point.distance > kMostDistance)
        return Refusal{Setting::Distance, "distance must be above 0 and at most 100000 m, not " + Show(point.distance)};
    if (!std::isfinite(point.windSpeed) || std::abs(point.windSpeed) > kMostWaterWind)
        return Refusal{Setting::Wind,
                       "wind speed must be a finite number of at most " + Show(kMostWaterWind) + " m/s either way, not " +
                           Show(point.windSpeed)};
    if (!std::isfinite(point.crossWind) || std::abs(point.crossWind) > kMostWaterWind)
        return Refusal{Setting::CrossWind,
                       "cross wind must be a finite number of at most " + Show(kMostWaterWind) + " m/s either way, not " +
                           Show(point.crossWind)};
    if (!(WalkSeconds(point) <= 1e6))
        return Refusal{Setting::Distance, "a walk of " + Show(point.distance) + " m at " + Show(point.personSpeed) +
                                              " m/s takes more than a million seconds"};
    return std::nullopt;
}

} // namespace experiment
