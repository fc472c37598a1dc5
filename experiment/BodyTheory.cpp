#include "BodyTheory.h"

#include "rain/DropSizeDistribution.h" // kMillilitresPerCubicMetre

#include "bodies/ShadowArea.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace experiment {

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

namespace {

// What one size class's rain does per m^3 of water in the air per second of walking:
// the swept area |u| x shadow, m^3/s, by part and by face.
struct Swept {
    std::vector<double> byPart;
    std::array<double, 4> byFacing{};
};

Swept SweptAt(const bodies::Body3D& body, const WaterPoint& point, double fallSpeed, const BodyTheoryGrid& grid)
{
    const bodies::Vec3 relative = RelativeRain(point, fallSpeed);
    const bodies::Shadow shadow = bodies::StrideShadow(body, relative, grid.cellM, grid.phases);
    const double speed = bodies::Length(relative);
    Swept swept;
    for (const double area : shadow.byPart)
        swept.byPart.push_back(area * speed);
    for (std::size_t f = 0; f < swept.byFacing.size(); ++f)
        swept.byFacing[f] = shadow.byFacing[f] * speed;
    return swept;
}

Swept Between(const Swept& a, const Swept& b, double share)
{
    Swept mixed = a;
    for (std::size_t i = 0; i < a.byPart.size(); ++i)
        mixed.byPart[i] += share * (b.byPart[i] - a.byPart[i]);
    for (std::size_t f = 0; f < a.byFacing.size(); ++f)
        mixed.byFacing[f] += share * (b.byFacing[f] - a.byFacing[f]);
    return mixed;
}

} // namespace

BoxWater PredictBodyWater(const WaterPoint& point, const DropSizeDistribution& rain, const BodyTheoryGrid& grid,
                          std::vector<double>* classWater)
{
    const bodies::Body3D body = CarriedBody(point);
    const double time = WalkSeconds(point);
    if (rain.classes.empty())
        return BoxWater{};
    double slowest = rain.classes.front().fallSpeed;
    double fastest = slowest;
    for (const SizeClass& size : rain.classes) {
        slowest = std::min(slowest, size.fallSpeed);
        fastest = std::max(fastest, size.fallSpeed);
    }
    // Under an umbrella the shade a drop size finds turns on and off with its slant: the
    // swept area is then far from straight between nodes, and each class is taken alone.
    const bool byClass = static_cast<int>(rain.classes.size()) <= grid.fallNodes || grid.fallNodes < 2 ||
        point.umbrellaRadius > 0.0;
    std::vector<Swept> nodes;
    if (!byClass)
        for (int n = 0; n < grid.fallNodes; ++n)
            nodes.push_back(SweptAt(body, point, slowest + (fastest - slowest) * n / (grid.fallNodes - 1), grid));

    BoxWater water;
    if (classWater)
        classWater->clear();
    for (const SizeClass& size : rain.classes) {
        const double before = water.Total();
        Swept swept;
        if (byClass) {
            swept = SweptAt(body, point, size.fallSpeed, grid);
        } else {
            const double at = (size.fallSpeed - slowest) / (fastest - slowest) * (grid.fallNodes - 1);
            const int below = std::min(static_cast<int>(at), grid.fallNodes - 2);
            swept = Between(nodes[static_cast<std::size_t>(below)], nodes[static_cast<std::size_t>(below) + 1],
                            at - below);
        }
        const double perSwept = size.waterInAir * time * kMillilitresPerCubicMetre; // mL per m^3/s swept
        double canopy = 0.0;
        for (std::size_t i = 0; i < body.parts.size(); ++i) {
            if (body.parts[i].group == bodies::PartGroup::Umbrella)
                canopy += swept.byPart[i];
            else
                water.byPart[static_cast<std::size_t>(body.parts[i].group)] += swept.byPart[i] * perSwept;
        }
        water.umbrella += canopy * perSwept;
        // The canopy faces up: its share of the top is not the body's.
        water.front += swept.byFacing[static_cast<std::size_t>(bodies::Facing::Front)] * perSwept;
        water.top += (swept.byFacing[static_cast<std::size_t>(bodies::Facing::Top)] - canopy) * perSwept;
        water.back += swept.byFacing[static_cast<std::size_t>(bodies::Facing::Back)] * perSwept;
        water.side += swept.byFacing[static_cast<std::size_t>(bodies::Facing::Side)] * perSwept;
        if (classWater)
            classWater->push_back(water.Total() - before);
    }
    return water;
}

} // namespace experiment

namespace experiment {

namespace {

// The curve's nodes, each found once: guarded by `lock`.
struct CurveNodes {
    WaterPoint point;
    DropSizeDistribution rain;
    std::mutex lock;
    std::map<long long, double> sweptPerSecond; // g(v) = water x v / L, mL/s, by node index

    double At(long long node)
    {
        {
            const std::lock_guard hold(lock);
            if (const auto found = sweptPerSecond.find(node); found != sweptPerSecond.end())
                return found->second;
        }
        // A node's speed, at least a hundredth of the spacing: the walk's time is finite.
        WaterPoint at = point;
        at.personSpeed = std::max(static_cast<double>(node), 0.01) * kBodyCurveNodeSpacing;
        const double value = PredictBodyWater(at, rain, kBodyCurveGrid).Total() * at.personSpeed / at.distance;
        const std::lock_guard hold(lock);
        sweptPerSecond.emplace(node, value);
        return value;
    }
};

} // namespace

RealSpread BodyRealSpread(const WaterPoint& point, const DropSizeDistribution& rain)
{
    constexpr double kMillilitres = 1e6; // per m^3
    // An estimate beside the table's figures: the curve's coarser grid serves.
    std::vector<double> byClass;
    PredictBodyWater(point, rain, kBodyCurveGrid, &byClass);
    RealSpread spread;
    double variance = 0.0; // mL^2
    for (std::size_t k = 0; k < rain.classes.size(); ++k) {
        const double volume = DropVolume(rain.classes[k].diameterMm) * kMillilitres; // mL
        spread.drops += byClass[k] / volume;
        variance += byClass[k] * volume;
    }
    spread.sd = std::sqrt(variance);
    return spread;
}

std::function<double(double)> BodyWaterCurve(const WaterPoint& point)
{
    auto nodes = std::make_shared<CurveNodes>();
    nodes->point = point;
    nodes->rain = RainOf(point);
    return [nodes](double speed) {
        // g(v) = water x v / L is the body's swept water per second over L; water = g L / v.
        const double at = speed / kBodyCurveNodeSpacing;
        const auto i = static_cast<long long>(std::floor(at));
        const double t = at - static_cast<double>(i);
        const double p0 = nodes->At(std::max(i - 1, 0LL));
        const double p1 = nodes->At(i);
        const double p2 = nodes->At(i + 1);
        const double p3 = nodes->At(i + 2);
        const double g = p1 + 0.5 * t * (p2 - p0 + t * (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3 + t * (3.0 * (p1 - p2) + p3 - p0)));
        return g * nodes->point.distance / speed;
    };
}

} // namespace experiment
