#include "BodyTheory.h"

#include "bodies/ShadowArea.h"

namespace experiment {

namespace {

constexpr double kMillilitresPerCubicMetre = 1e6;

} // namespace

bodies::Body3D CarriedBody(const WaterPoint& point)
{
    bodies::Body3D body = *point.body3d;
    if (point.umbrellaRadius > 0.0) {
        bodies::BodyPart canopy;
        canopy.name = "umbrella";
        canopy.group = bodies::PartGroup::Umbrella;
        canopy.shape = bodies::DiscPart{{0.0, 0.0, point.umbrellaHeight}, {0.0, 0.0, 1.0}, point.umbrellaRadius};
        body.parts.push_back(canopy);
    }
    return body;
}

bodies::Vec3 RelativeRain(const WaterPoint& point, double fallSpeed)
{
    return {point.windSpeed - point.personSpeed, point.crossWind, -fallSpeed};
}

BoxWater PredictBodyWater(const WaterPoint& point, const DropSizeDistribution& rain, double cellM, int phases)
{
    const bodies::Body3D body = CarriedBody(point);
    const double time = WalkSeconds(point);
    BoxWater water;
    for (const SizeClass& size : rain.classes) {
        const bodies::Vec3 relative = RelativeRain(point, size.fallSpeed);
        const bodies::Shadow shadow = bodies::StrideShadow(body, relative, cellM, phases);
        // m^3 of water per m^2 of shadow over the walk.
        const double perArea = size.waterInAir * bodies::Length(relative) * time * kMillilitresPerCubicMetre;
        double canopy = 0.0;
        for (std::size_t i = 0; i < body.parts.size(); ++i) {
            const auto group = static_cast<std::size_t>(body.parts[i].group);
            if (body.parts[i].group == bodies::PartGroup::Umbrella)
                canopy += shadow.byPart[i];
            else
                water.byPart[group] += shadow.byPart[i] * perArea;
        }
        water.umbrella += canopy * perArea;
        // The canopy faces up: its share of the top is not the body's.
        water.front += shadow.byFacing[static_cast<std::size_t>(bodies::Facing::Front)] * perArea;
        water.top += (shadow.byFacing[static_cast<std::size_t>(bodies::Facing::Top)] - canopy) * perArea;
        water.back += shadow.byFacing[static_cast<std::size_t>(bodies::Facing::Back)] * perArea;
        water.side += shadow.byFacing[static_cast<std::size_t>(bodies::Facing::Side)] * perArea;
    }
    return water;
}

} // namespace experiment
