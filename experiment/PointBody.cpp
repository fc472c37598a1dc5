#include "PointBody.h"

#include "rain/DropSizeDistribution.h" // kMillilitresPerCubicMetre

#include "BoxBody.h"
#include "LeanCheck.h"
#include "BodyTheory.h"
#include "bodies/BodyPose.h"

#include <cmath>
#include <numbers>
#include <sstream>

namespace experiment {

namespace {

constexpr int kFaceLines = 2048;

std::string Show(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// The shares of the body's water by face for one slope: lines evenly spread over the
// shadow, each followed down to the first thing it meets.
struct FaceShares {
    double front = 0.0;
    double top = 0.0;
    double back = 0.0;
};

FaceShares SharesOf(const OutlineBody& body, double slope)
{
    double low = INFINITY;
    double high = -INFINITY;
    for (const ConvexPiece& piece : body.Outline().Pieces()) {
        const Span span = RainSpan(piece, slope);
        low = std::min(low, span.low);
        high = std::max(high, span.high);
    }
    const double start = body.Bounds().top + 1.0; // m, above everything
    const SideVector move{-slope * (start + 1.0), -(start + 1.0)};
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < kFaceLines; ++i) {
        const double label = low + (high - low) * (i + 0.5) / kFaceLines;
        const std::optional<Contact> contact = body.FirstContact(SideVector{label + slope * start, start}, move);
        if (!contact || contact->face == Face::Umbrella)
            continue;
        ++counts[static_cast<int>(contact->face)];
    }
    const double met = counts[0] + counts[1] + counts[2];
    if (met == 0.0)
        return FaceShares{};
    return FaceShares{counts[static_cast<int>(Face::Front)] / met, counts[static_cast<int>(Face::Top)] / met,
                      counts[static_cast<int>(Face::Back)] / met};
}

// A body in 3-D has its own shape: no side-view shape or lean beside it, and an umbrella
// above the highest its parts reach over the stride.
std::optional<Refusal> CheckBody3D(const WaterPoint& point)
{
    if (point.shape != BodyShapeKind::Box || point.lean != 0.0)
        return Refusal{Setting::Body, "a body in 3-D takes no side-view shape or lean of its own"};
    if (std::optional<std::string> why = bodies::CheckBody(*point.body3d))
        return Refusal{Setting::Body, "the body: " + *why};
    if (!std::isfinite(point.umbrellaRadius) || point.umbrellaRadius < 0.0 || point.umbrellaRadius > 10.0)
        return Refusal{Setting::Umbrella,
                       "the umbrella's radius must be above 0 and at most 10 m, not " + Show(point.umbrellaRadius)};
    if (point.umbrellaRadius == 0.0)
        return point.umbrellaHeight != 0.0 ? std::optional(Refusal{Setting::Umbrella, "an umbrella needs a radius above 0 m"})
                                           : std::nullopt;
    const double top = bodies::StrideBounds(*point.body3d, 64, 0.0).high.z;
    if (!std::isfinite(point.umbrellaHeight) || point.umbrellaHeight <= top || point.umbrellaHeight > 20.0)
        return Refusal{Setting::Umbrella, "the umbrella at " + Show(point.umbrellaHeight) +
                                              " m must be above the body's top (" + Show(top) + " m) and at most 20 m"};
    return std::nullopt;
}

} // namespace

bool IsPlainBox(const WaterPoint& point)
{
    return point.shape == BodyShapeKind::Box && point.lean == 0.0 && point.umbrellaRadius == 0.0 && !point.body3d;
}

BodyOutline OutlineOf(const WaterPoint& point)
{
    return OutlineOf(point.shape, point.body.height, point.body.depth, point.lean * std::numbers::pi / 180.0);
}

std::optional<Umbrella> UmbrellaOf(const WaterPoint& point)
{
    if (point.umbrellaRadius == 0.0)
        return std::nullopt;
    return Umbrella{point.umbrellaRadius, point.umbrellaHeight};
}

std::unique_ptr<BodyShape> BodyOf(const WaterPoint& point)
{
    if (IsPlainBox(point))
        return std::make_unique<BoxBody>(point.body);
    return std::make_unique<OutlineBody>(OutlineOf(point), point.body.breadth, UmbrellaOf(point));
}

namespace {

ShapeWalk WalkOf(const WaterPoint& point)
{
    ShapeWalk walk;
    walk.speed = point.personSpeed;
    walk.wind = point.windSpeed;
    walk.crossWind = point.crossWind;
    walk.distance = point.distance;
    walk.breadth = point.body.breadth;
    return walk;
}

std::vector<FallingWater> FallingOf(const std::vector<RainNode>& nodes)
{
    std::vector<FallingWater> falling;
    falling.reserve(nodes.size());
    for (const RainNode& node : nodes)
        falling.push_back(FallingWater{node.waterInAir, node.fallSpeed});
    return falling;
}

} // namespace

BoxWater PredictPointWater(const WaterPoint& point, const DropSizeDistribution& rain)
{
    if (point.body3d)
        return PredictBodyWater(point, rain);
    if (IsPlainBox(point))
        return PredictBoxWater(point, rain);
    const OutlineBody body(OutlineOf(point), point.body.breadth, UmbrellaOf(point));
    const std::optional<Umbrella> umbrella = UmbrellaOf(point);
    const ShapeWalk walk = WalkOf(point);
    BoxWater water;
    // Each class's water integrated over its diameters; only its split among the faces
    // is taken at the class's mass-weighted fall speed (the faces' shares vary slowly
    // with the slope, the total is what the minimum and the checks rest on).
    for (std::size_t k = 0; k < rain.classes.size(); ++k) {
        const ShapeWater one =
            PredictShapeWater(body.Outline(), umbrella ? &*umbrella : nullptr, FallingOf(TheoryNodes(rain, k)), walk);
        const SizeClass& size = rain.classes[k];
        const FaceShares shares = SharesOf(body, RainSlope(point.personSpeed, point.windSpeed, size.fallSpeed));
        water.front += one.body * shares.front;
        water.top += one.body * shares.top;
        water.back += one.body * shares.back;
        water.side += one.side;
        water.umbrella += one.umbrella;
    }
    return water;
}

double PredictPointTotal(const WaterPoint& point, const DropSizeDistribution& rain)
{
    if (point.body3d)
        return PredictBodyWater(point, rain).Total();
    if (IsPlainBox(point))
        return PredictBoxWater(point, rain).Total();
    const OutlineBody body(OutlineOf(point), point.body.breadth, UmbrellaOf(point));
    const std::optional<Umbrella> umbrella = UmbrellaOf(point);
    return PredictShapeWater(body.Outline(), umbrella ? &*umbrella : nullptr, FallingOf(TheoryNodes(rain)),
                             WalkOf(point))
        .Total();
}

RealSpread PredictRealSpread(const WaterPoint& point, const DropSizeDistribution& rain)
{
    if (point.body3d)
        return BodyRealSpread(point, rain);
    const bool box = IsPlainBox(point);
    const std::optional<OutlineBody> body =
        box ? std::nullopt : std::optional<OutlineBody>(std::in_place, OutlineOf(point), point.body.breadth, UmbrellaOf(point));
    const std::optional<Umbrella> umbrella = UmbrellaOf(point);
    const ShapeWalk walk = WalkOf(point);
    double drops = 0.0;
    double variance = 0.0; // mL^2
    for (const RainNode& node : TheoryNodes(rain)) {
        double water = 0.0; // mL met at this node's diameters
        if (box) {
            DropSizeDistribution one;
            SizeClass size;
            size.fallSpeed = node.fallSpeed;
            size.waterInAir = node.waterInAir;
            size.flux = node.waterInAir * node.fallSpeed;
            one.classes.push_back(size);
            water = PredictBoxWater(point, one).Total();
        } else {
            water = PredictShapeWater(body->Outline(), umbrella ? &*umbrella : nullptr,
                                      {FallingWater{node.waterInAir, node.fallSpeed}}, walk)
                        .Total();
        }
        const double volume = DropVolume(node.diameterMm) * kMillilitresPerCubicMetre;
        drops += water / volume;
        variance += water * volume;
    }
    return RealSpread{drops, std::sqrt(variance)};
}

std::optional<Refusal> CheckBodyShape(const WaterPoint& point)
{
    if (point.body3d)
        return CheckBody3D(point);
    if (std::optional<Refusal> lean = CheckLean(point.shape, point.lean))
        return lean;
    if (!std::isfinite(point.umbrellaRadius) || point.umbrellaRadius < 0.0 || point.umbrellaRadius > 10.0)
        return Refusal{Setting::Umbrella,
                       "the umbrella's radius must be above 0 and at most 10 m, not " + Show(point.umbrellaRadius)};
    if (point.umbrellaRadius == 0.0) {
        if (point.umbrellaHeight != 0.0)
            return Refusal{Setting::Umbrella, "an umbrella needs a radius above 0 m"};
        return std::nullopt;
    }
    const double top = OutlineOf(point).Bounds().top;
    if (!std::isfinite(point.umbrellaHeight) || point.umbrellaHeight <= top || point.umbrellaHeight > 20.0)
        return Refusal{Setting::Umbrella, "the umbrella at " + Show(point.umbrellaHeight) +
                                              " m must be above the body's top (" + Show(top) + " m) and at most 20 m"};
    return std::nullopt;
}

} // namespace experiment
