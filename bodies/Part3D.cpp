#include "bodies/Part3D.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace bodies {

namespace {

// Narrows [t0, t1] to where c + t d lies in [low, high]; false when nothing is left.
bool ClipSlab(double c, double d, double low, double high, double& t0, double& t1)
{
    if (d == 0.0)
        return c >= low && c <= high;
    double enter = (low - c) / d;
    double leave = (high - c) / d;
    if (d < 0.0)
        std::swap(enter, leave);
    t0 = std::max(t0, enter);
    t1 = std::min(t1, leave);
    return t0 <= t1;
}

// The earliest t in [0, 1] at which |from + t move - centre| <= radius.
std::optional<double> HitBall(Vec3 centre, double radius, Vec3 from, Vec3 move)
{
    const Vec3 f = from - centre;
    const double c = Dot(f, f) - radius * radius;
    if (c <= 0.0)
        return 0.0;
    const double a = Dot(move, move);
    const double b = Dot(f, move);
    if (a == 0.0 || b >= 0.0)
        return std::nullopt;
    const double disc = b * b - a * c;
    if (disc < 0.0)
        return std::nullopt;
    // The smaller root, written so as not to cancel: c / (-b + sqrt(disc)).
    const double t = c / (-b + std::sqrt(disc));
    if (t > 1.0)
        return std::nullopt;
    return t;
}

std::optional<double> HitBox(const BoxPart& box, Vec3 from, Vec3 move)
{
    // A parallelepiped is three slabs: across each pair of faces the normal is the cross
    // product of the two other edges, and the slab is where that normal's component of
    // (point - centre) lies within half of the edge's own component.
    double t0 = 0.0;
    double t1 = 1.0;
    for (int i = 0; i < 3; ++i) {
        const Vec3 normal = Cross(box.edges[(i + 1) % 3], box.edges[(i + 2) % 3]);
        const double half = std::abs(Dot(normal, box.edges[i])) / 2.0;
        if (!ClipSlab(Dot(normal, from - box.centre), Dot(normal, move), -half, half, t0, t1))
            return std::nullopt;
    }
    return t0;
}

std::optional<double> HitCapsule(const CapsulePart& capsule, Vec3 from, Vec3 move)
{
    const Vec3 a = capsule.ends[0];
    const Vec3 axis = capsule.ends[1] - a;
    const double length2 = Dot(axis, axis);
    const double r = capsule.radius;
    std::optional<double> best;
    const auto keep = [&best](std::optional<double> t) {
        if (t && (!best || *t < *best))
            best = t;
    };
    keep(HitBall(a, r, from, move));
    keep(HitBall(capsule.ends[1], r, from, move));
    if (length2 == 0.0)
        return best;
    // The cylinder between the end caps: the path's distance from the axis line within r,
    // and its position along the axis between the ends.
    const Vec3 f = from - a;
    const Vec3 fPerp = f - (Dot(f, axis) / length2) * axis;
    const Vec3 mPerp = move - (Dot(move, axis) / length2) * axis;
    double t0 = 0.0;
    double t1 = 1.0;
    if (!ClipSlab(Dot(f, axis), Dot(move, axis), 0.0, length2, t0, t1))
        return best;
    const double qa = Dot(mPerp, mPerp);
    const double qb = Dot(fPerp, mPerp);
    const double qc = Dot(fPerp, fPerp) - r * r;
    if (qa == 0.0) {
        if (qc > 0.0)
            return best;
    } else {
        const double disc = qb * qb - qa * qc;
        if (disc < 0.0)
            return best;
        const double root = std::sqrt(disc);
        t0 = std::max(t0, (-qb - root) / qa);
        t1 = std::min(t1, (-qb + root) / qa);
        if (t0 > t1)
            return best;
    }
    keep(t0);
    return best;
}

std::optional<double> HitDisc(const DiscPart& disc, Vec3 from, Vec3 move)
{
    const double along = Dot(move, disc.normal);
    const double height = Dot(from - disc.centre, disc.normal);
    double t = 0.0;
    if (along == 0.0) {
        if (height != 0.0)
            return std::nullopt;
    } else {
        t = -height / along;
    }
    if (t < 0.0 || t > 1.0)
        return std::nullopt;
    const Vec3 at = from + t * move - disc.centre;
    if (Dot(at, at) > disc.radius * disc.radius)
        return std::nullopt;
    return t;
}

Bounds3 BoundsAbout(Vec3 centre, Vec3 half)
{
    return Bounds3{centre - half, centre + half};
}

Vec3 Abs(Vec3 v)
{
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

} // namespace

Bounds3 Join(const Bounds3& a, const Bounds3& b)
{
    return Bounds3{{std::min(a.low.x, b.low.x), std::min(a.low.y, b.low.y), std::min(a.low.z, b.low.z)},
                   {std::max(a.high.x, b.high.x), std::max(a.high.y, b.high.y), std::max(a.high.z, b.high.z)}};
}

std::optional<double> FirstHit(const PartShape& shape, Vec3 from, Vec3 move)
{
    if (const auto* box = std::get_if<BoxPart>(&shape))
        return HitBox(*box, from, move);
    if (const auto* capsule = std::get_if<CapsulePart>(&shape))
        return HitCapsule(*capsule, from, move);
    if (const auto* disc = std::get_if<DiscPart>(&shape))
        return HitDisc(*disc, from, move);
    const auto& sphere = std::get<SpherePart>(shape);
    return HitBall(sphere.centre, sphere.radius, from, move);
}

Vec3 SurfaceNormal(const PartShape& shape, Vec3 point)
{
    const auto unit = [](Vec3 v) {
        const double length = Length(v);
        return length > 0.0 ? (1.0 / length) * v : Vec3{0.0, 0.0, 1.0};
    };
    if (const auto* box = std::get_if<BoxPart>(&shape)) {
        // The face whose slab the point is furthest out in, as a share of its half-width.
        Vec3 best{0.0, 0.0, 1.0};
        double out = -1.0;
        for (int i = 0; i < 3; ++i) {
            const Vec3 normal = Cross(box->edges[(i + 1) % 3], box->edges[(i + 2) % 3]);
            const double half = std::abs(Dot(normal, box->edges[i])) / 2.0;
            const double share = Dot(normal, point - box->centre) / half;
            if (std::abs(share) > out) {
                out = std::abs(share);
                best = share < 0.0 ? -normal : normal;
            }
        }
        return unit(best);
    }
    if (const auto* capsule = std::get_if<CapsulePart>(&shape)) {
        const Vec3 axis = capsule->ends[1] - capsule->ends[0];
        const double length2 = Dot(axis, axis);
        const double s = length2 > 0.0 ? std::clamp(Dot(point - capsule->ends[0], axis) / length2, 0.0, 1.0) : 0.0;
        return unit(point - (capsule->ends[0] + s * axis));
    }
    if (const auto* disc = std::get_if<DiscPart>(&shape))
        return disc->normal;
    return unit(point - std::get<SpherePart>(shape).centre);
}

bool Contains(const PartShape& shape, Vec3 point)
{
    return FirstHit(shape, point, Vec3{}).has_value();
}

Bounds3 PlacedBounds(const PartShape& shape, const Placement& placement)
{
    if (const auto* box = std::get_if<BoxPart>(&shape)) {
        const Vec3 half = 0.5 *
            (Abs(placement.rotation.Apply(box->edges[0])) + Abs(placement.rotation.Apply(box->edges[1])) +
             Abs(placement.rotation.Apply(box->edges[2])));
        return BoundsAbout(placement.Apply(box->centre), half);
    }
    if (const auto* capsule = std::get_if<CapsulePart>(&shape)) {
        const Vec3 r{capsule->radius, capsule->radius, capsule->radius};
        return Join(BoundsAbout(placement.Apply(capsule->ends[0]), r), BoundsAbout(placement.Apply(capsule->ends[1]), r));
    }
    if (const auto* disc = std::get_if<DiscPart>(&shape)) {
        // Within the ball of its radius: enough for bounds, which only reject.
        return BoundsAbout(placement.Apply(disc->centre), Vec3{disc->radius, disc->radius, disc->radius});
    }
    const auto& sphere = std::get<SpherePart>(shape);
    return BoundsAbout(placement.Apply(sphere.centre), Vec3{sphere.radius, sphere.radius, sphere.radius});
}

EnclosingBall EnclosingBallOf(const PartShape& shape)
{
    if (const auto* box = std::get_if<BoxPart>(&shape))
        return {box->centre, 0.5 * (Length(box->edges[0]) + Length(box->edges[1]) + Length(box->edges[2]))};
    if (const auto* capsule = std::get_if<CapsulePart>(&shape))
        return {0.5 * (capsule->ends[0] + capsule->ends[1]),
                0.5 * Length(capsule->ends[1] - capsule->ends[0]) + capsule->radius};
    if (const auto* disc = std::get_if<DiscPart>(&shape))
        return {disc->centre, disc->radius};
    const auto& sphere = std::get<SpherePart>(shape);
    return {sphere.centre, sphere.radius};
}

} // namespace bodies
