#include "bodies/ShadowArea.h"

#include "bodies/BodyPose.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace bodies {

namespace {

// Two unit vectors across the unit direction d, making a right-handed frame with it.
void AcrossFrame(Vec3 d, Vec3& u, Vec3& v)
{
    const Vec3 helper = std::abs(d.z) < 0.9 ? Vec3{0.0, 0.0, 1.0} : Vec3{1.0, 0.0, 0.0};
    const Vec3 c = Cross(helper, d);
    u = (1.0 / Length(c)) * c;
    v = Cross(d, u);
}

struct PartView {
    std::size_t index = 0;
    double low[2] = {0.0, 0.0};  // the shadow's bounds on the plane, along u and v
    double high[2] = {0.0, 0.0};
};

} // namespace

Shadow ShadowAt(const Body3D& body, const std::vector<Placement>& pose, Vec3 direction, double cellM,
                double offset)
{
    Shadow shadow;
    shadow.byPart.assign(body.parts.size(), 0.0);
    const double speed = Length(direction);
    if (!(speed > 0.0) || body.parts.empty())
        return shadow;
    const Vec3 d = (1.0 / speed) * direction;
    Vec3 u;
    Vec3 v;
    AcrossFrame(d, u, v);

    // Each part's shadow lies within the shadow of its enclosing ball.
    std::vector<PartView> views;
    double low[2] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    double high[2] = {std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    double reach = 0.0;
    for (std::size_t i = 0; i < body.parts.size(); ++i) {
        const EnclosingBall ball = EnclosingBallOf(body.parts[i].shape);
        const Vec3 centre = pose[i].Apply(ball.centre);
        PartView view;
        view.index = i;
        const double cu = Dot(centre, u);
        const double cv = Dot(centre, v);
        view.low[0] = cu - ball.radius;
        view.high[0] = cu + ball.radius;
        view.low[1] = cv - ball.radius;
        view.high[1] = cv + ball.radius;
        for (int k = 0; k < 2; ++k) {
            low[k] = std::min(low[k], view.low[k]);
            high[k] = std::max(high[k], view.high[k]);
        }
        reach = std::max(reach, std::abs(Dot(centre, d)) + ball.radius);
        views.push_back(view);
    }

    const auto cells = [cellM](double from, double to) {
        return static_cast<long long>(std::ceil((to - from) / cellM));
    };
    low[0] -= (1.0 - offset) * cellM;
    low[1] -= (1.0 - offset) * cellM;
    const long long cellsU = cells(low[0], high[0]);
    const long long cellsV = cells(low[1], high[1]);
    const double cellArea = cellM * cellM;
    // Rays start upstream of everything and run twice that far.
    const double start = reach + 1.0;
    const Vec3 move = (2.0 * start) * d;
    std::vector<const PartView*> column;
    for (long long i = 0; i < cellsU; ++i) {
        const double a = low[0] + (static_cast<double>(i) + 1.0) * cellM;
        column.clear();
        for (const PartView& view : views)
            if (a >= view.low[0] && a <= view.high[0])
                column.push_back(&view);
        for (long long j = 0; j < cellsV && !column.empty(); ++j) {
            const double b = low[1] + (static_cast<double>(j) + 1.0) * cellM;
            const Vec3 from = a * u + b * v - start * d;
            double first = std::numeric_limits<double>::max();
            std::size_t firstPart = 0;
            for (const PartView* view : column) {
                if (b < view->low[1] || b > view->high[1])
                    continue;
                const Placement& place = pose[view->index];
                const Vec3 localFrom = place.ApplyInverse(from);
                const Vec3 localMove = place.rotation.ApplyInverse(move);
                if (const auto t = FirstHit(body.parts[view->index].shape, localFrom, localMove); t && *t < first) {
                    first = *t;
                    firstPart = view->index;
                }
            }
            if (first == std::numeric_limits<double>::max())
                continue;
            const Vec3 met = from + first * move;
            if (met.z < 0.0)
                continue; // on the ground first
            shadow.byPart[firstPart] += cellArea;
            shadow.total += cellArea;
            const Placement& place = pose[firstPart];
            const Vec3 normal = place.rotation.Apply(
                SurfaceNormal(body.parts[firstPart].shape, place.ApplyInverse(met)));
            shadow.byFacing[static_cast<std::size_t>(FacingOf(normal))] += cellArea;
        }
    }
    return shadow;
}

Shadow StrideShadow(const Body3D& body, Vec3 direction, double cellM, int phases)
{
    Shadow mean;
    mean.byPart.assign(body.parts.size(), 0.0);
    for (int k = 0; k < phases; ++k) {
        const double golden = 0.6180339887498949 * (k + 1);
        const Shadow at =
            ShadowAt(body, PoseAt(body, static_cast<double>(k) / phases), direction, cellM, golden - std::floor(golden));
        mean.total += at.total / phases;
        for (std::size_t i = 0; i < at.byPart.size(); ++i)
            mean.byPart[i] += at.byPart[i] / phases;
        for (std::size_t f = 0; f < at.byFacing.size(); ++f)
            mean.byFacing[f] += at.byFacing[f] / phases;
    }
    return mean;
}

double ExactShadow(const PartShape& shape, Vec3 direction)
{
    const Vec3 d = (1.0 / Length(direction)) * direction;
    if (const auto* box = std::get_if<BoxPart>(&shape)) {
        const Vec3* e = box->edges;
        return std::abs(Dot(Cross(e[0], e[1]), d)) + std::abs(Dot(Cross(e[1], e[2]), d)) +
            std::abs(Dot(Cross(e[2], e[0]), d));
    }
    if (const auto* capsule = std::get_if<CapsulePart>(&shape)) {
        const double r = capsule->radius;
        const double across = Length(Cross(capsule->ends[1] - capsule->ends[0], d)); // L sin(angle)
        return std::numbers::pi * r * r + 2.0 * r * across;
    }
    if (const auto* disc = std::get_if<DiscPart>(&shape))
        return std::numbers::pi * disc->radius * disc->radius * std::abs(Dot(disc->normal, d));
    const auto& sphere = std::get<SpherePart>(shape);
    return std::numbers::pi * sphere.radius * sphere.radius;
}

} // namespace bodies
