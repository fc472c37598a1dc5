#include "ShapeTheory.h"

#include <algorithm>
#include <cmath>

namespace experiment {

namespace {

constexpr double kMillilitresPerCubicMetre = 1e6;

// The length of a union of intervals, less what lies in `removed`.
double UnionLengthLess(std::vector<Span> spans, Span removed)
{
    if (spans.empty())
        return 0.0;
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.low < b.low; });
    double length = 0.0;
    const auto add = [&length, removed](Span run) {
        const double cutLow = std::max(run.low, removed.low);
        const double cutHigh = std::min(run.high, removed.high);
        length += (run.high - run.low) - std::max(0.0, cutHigh - cutLow);
    };
    Span run = spans.front();
    for (std::size_t i = 1; i < spans.size(); ++i) {
        if (spans[i].low <= run.high) {
            run.high = std::max(run.high, spans[i].high);
            continue;
        }
        add(run);
        run = spans[i];
    }
    add(run);
    return length;
}

} // namespace

double WetWidth(const BodyOutline& body, double slope, const Umbrella* umbrella)
{
    std::vector<Span> spans;
    spans.reserve(body.Pieces().size());
    for (const ConvexPiece& piece : body.Pieces())
        spans.push_back(RainSpan(piece, slope));
    Span canopy{0.0, 0.0};
    if (umbrella != nullptr) {
        // The canopy's lines, labelled as the body's (x - slope y) at its height.
        const Extent bounds = body.Bounds();
        const double centre = (bounds.left + bounds.right) / 2.0 - slope * umbrella->height;
        canopy = Span{centre - umbrella->radius, centre + umbrella->radius};
    }
    return UnionLengthLess(std::move(spans), canopy);
}

double CanopyWidth(const Umbrella& umbrella)
{
    return 2.0 * umbrella.radius;
}

ShapeWater PredictShapeWater(const BodyOutline& body, const Umbrella* umbrella,
                             const std::vector<FallingWater>& rain, const ShapeWalk& walk)
{
    const double seconds = walk.distance / walk.speed;
    ShapeWater water;
    const double area = body.Area(); // m^2, the same for every class
    for (const FallingWater& rainClass : rain) {
        // m^3 per second through one metre of level width of the slab the side view holds.
        const double perLevelMetre = rainClass.waterInAir * walk.breadth * rainClass.fallSpeed;
        const double slope = RainSlope(walk.speed, walk.wind, rainClass.fallSpeed);
        water.body += perLevelMetre * WetWidth(body, slope, umbrella) * seconds;
        water.side += rainClass.waterInAir * area * std::abs(walk.crossWind) * seconds;
        if (umbrella != nullptr)
            water.umbrella += perLevelMetre * CanopyWidth(*umbrella) * seconds;
    }
    water.body *= kMillilitresPerCubicMetre;
    water.side *= kMillilitresPerCubicMetre;
    water.umbrella *= kMillilitresPerCubicMetre;
    return water;
}

double LeaningBoxCrossWidth(double height, double depth, double lean, double phi)
{
    return height * std::abs(std::sin(lean - phi)) + depth * std::abs(std::cos(lean - phi));
}

double EllipseCrossWidth(double semiX, double semiY, double phi)
{
    return 2.0 * std::hypot(semiX * std::cos(phi), semiY * std::sin(phi));
}

std::optional<double> EllipseDriestSpeed(double semiX, double semiY, double fallSpeed, double wind)
{
    if (!(wind > 0.0))
        return std::nullopt;
    return wind + semiX * semiX * fallSpeed * fallSpeed / (semiY * semiY * wind);
}

double UmbrellaDrySpeed(const Umbrella& umbrella, double depth, double fallSpeed, double wind)
{
    return wind + fallSpeed * (umbrella.radius - depth / 2.0) / umbrella.height;
}

Span UmbrellaDryBand(const Umbrella& umbrella, double depth, double fallSpeed, double wind)
{
    const double reach = fallSpeed * (umbrella.radius - depth / 2.0) / umbrella.height;
    return Span{wind - reach, wind + reach};
}

double UmbrellaExposedHeight(const Umbrella& umbrella, double height, double depth, double speed, double wind,
                             double fallSpeed)
{
    const double relative = std::abs(speed - wind);
    if (relative == 0.0)
        return 0.0;
    const double exposed = umbrella.height - fallSpeed * (umbrella.radius - depth / 2.0) / relative;
    return std::clamp(exposed, 0.0, height);
}

} // namespace experiment
