#include "WaterTheory.h"

#include "rain/DropSizeDistribution.h" // kMillilitresPerCubicMetre

#include <cmath>

namespace experiment {

BoxWater PredictBoxWater(const WaterPoint& point, const DropSizeDistribution& rain)
{
    const double time = WalkSeconds(point);
    const BoxSize& box = point.body;
    const double relative = point.personSpeed - point.windSpeed;
    BoxWater water;
    for (const SizeClass& size : rain.classes) {
        const double swept = size.waterInAir * box.height * box.breadth * std::abs(relative) * time;
        (relative > 0.0 ? water.front : water.back) += swept * kMillilitresPerCubicMetre;
        water.top += size.flux * box.depth * box.breadth * time * kMillilitresPerCubicMetre;
        water.side += size.waterInAir * box.height * box.depth * std::abs(point.crossWind) * time *
            kMillilitresPerCubicMetre;
    }
    return water;
}

BoxWater PredictBoxWater(const WaterPoint& point)
{
    return PredictBoxWater(point, RainOf(point));
}

} // namespace experiment
