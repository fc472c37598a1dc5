#include "BodyCrossing.h"

#include "rain/DropSizeDistribution.h" // kMillilitresPerCubicMetre

#include "bodies/BodyPose.h"
#include "bodies/Facing.h"
#include "WalkInSteps.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace experiment {

namespace {

using bodies::Bounds3;
using bodies::Vec3;

// Stride phases sampled for the box around the body, and the slack for the motion
// between them, m.
constexpr int kBoundsPhases = 128;
constexpr double kBoundsSlack = 0.02;

bool Overlaps(const Bounds3& a, Vec3 low, Vec3 high)
{
    return a.low.x <= high.x && a.high.x >= low.x && a.low.y <= high.y && a.high.y >= low.y && a.low.z <= high.z &&
        a.high.z >= low.z;
}

// The fall speed (m/s) of the size class that `uniform` (0 to 1) picks by the classes'
// shares, `cumulative` their running sums (of the water in the air, or of the flux).
inline double ClassFall(double uniform, const std::vector<double>& cumulative, const std::vector<double>& falls)
{
    const double pick = uniform * cumulative.back();
    const auto at = std::upper_bound(cumulative.begin(), cumulative.end(), pick) - cumulative.begin();
    return falls[static_cast<std::size_t>(std::min<std::ptrdiff_t>(at, std::ssize(cumulative) - 1))];
}

} // namespace

BodyCrossing::BodyCrossing(const bodies::Body3D& body, const DropSizeDistribution& rain, const WaterPoint& walk,
                           double dropsPerM3, std::uint64_t seed, double margin)
    : m_body(body), m_speed(walk.personSpeed), m_distance(walk.distance), m_random(seed)
{
    const Bounds3 reach = bodies::StrideBounds(body, kBoundsPhases, kBoundsSlack);
    m_window = Bounds3{{reach.low.x - margin, reach.low.y - margin, 0.0},
                       {reach.high.x + margin, reach.high.y + margin, reach.high.z + margin}};
    const double water = LiquidWaterContent(rain);
    m_dropMl = water / dropsPerM3 * kMillilitresPerCubicMetre;
    m_density = water > 0.0 ? dropsPerM3 : 0.0;
    m_levelSpeed = water > 0.0 ? TotalFlux(rain) / water : 0.0;
    m_horizontal = Vec3{walk.windSpeed - walk.personSpeed, walk.crossWind, 0.0};
    m_pose = bodies::PoseAt(body, 0.0);
    if (!rain.IsSingleSize() && water > 0.0) {
        m_draw.emplace(rain, dropsPerM3);
    } else {
        double byWater = 0.0;
        double byFlux = 0.0;
        for (const SizeClass& size : rain.classes) {
            m_classFalls.push_back(size.fallSpeed);
            m_byWater.push_back(byWater += size.waterInAir);
            m_byFlux.push_back(byFlux += size.flux);
        }
    }
    Fill();
}

double BodyCrossing::FallInAir()
{
    return m_draw ? m_draw->InAir(m_random).fallSpeed : ClassFall(m_random.Uniform(), m_byWater, m_classFalls);
}

double BodyCrossing::FallThroughLevel()
{
    return m_draw ? m_draw->ThroughLevel(m_random).fallSpeed : ClassFall(m_random.Uniform(), m_byFlux, m_classFalls);
}

bool BodyCrossing::Inside(Vec3 p) const
{
    return p.x >= m_window.low.x && p.x <= m_window.high.x && p.y >= m_window.low.y && p.y <= m_window.high.y &&
        p.z >= 0.0 && p.z <= m_window.high.z;
}

void BodyCrossing::Fill()
{
    // Everywhere in the box but inside the body and where the body (or its umbrella), as
    // it stands at the start, has caught the rain on its way: the path back upwind out of
    // the box meets it.
    const Vec3 size = m_window.high - m_window.low;
    const long long count = m_random.Poisson(m_density * size.x * size.y * size.z);
    for (long long i = 0; i < count; ++i) {
        const Vec3 drop{m_window.low.x + m_random.Uniform() * size.x, m_window.low.y + m_random.Uniform() * size.y,
                        m_random.Uniform() * size.z};
        const double fall = FallInAir();
        const Vec3 velocity = Velocity(fall);
        const Vec3 back = (-(bodies::Length(size) + 1.0) / bodies::Length(velocity)) * velocity;
        bool sheltered = false;
        for (std::size_t p = 0; p < m_body.parts.size() && !sheltered; ++p) {
            const bodies::Placement& place = m_pose[p];
            sheltered = bodies::FirstHit(m_body.parts[p].shape, place.ApplyInverse(drop),
                                         place.rotation.ApplyInverse(back))
                            .has_value();
        }
        if (!sheltered)
            m_drops.push_back(Drop{drop, fall});
    }
}

void BodyCrossing::PlaceEntering(double seconds)
{
    // Across the upwind faces along and across the walk every drop moves at the same
    // horizontal speed, so they bring in the rain in the air (InAir); across the top each
    // drop at its own fall, so that the flux's share (ThroughLevel). A point q on the face
    // less a share t of the drop's own move: the slabs are disjoint.
    const Vec3 size = m_window.high - m_window.low;
    const double flux[3] = {std::abs(m_horizontal.x) * size.y * size.z, std::abs(m_horizontal.y) * size.x * size.z,
                            m_levelSpeed * size.x * size.y};
    for (int axis = 0; axis < 3; ++axis) {
        const long long count = m_random.Poisson(m_density * flux[axis] * seconds);
        for (long long i = 0; i < count; ++i) {
            const double fall = axis == 2 ? FallThroughLevel() : FallInAir();
            const Vec3 move = seconds * Velocity(fall);
            Vec3 q{m_window.low.x + m_random.Uniform() * size.x, m_window.low.y + m_random.Uniform() * size.y,
                   m_window.low.z + m_random.Uniform() * size.z};
            // The upwind face: the high side when the move goes towards the low one.
            if (axis == 0)
                q.x = m_horizontal.x < 0.0 ? m_window.high.x : m_window.low.x;
            else if (axis == 1)
                q.y = m_horizontal.y < 0.0 ? m_window.high.y : m_window.low.y;
            else
                q.z = m_window.high.z; // rain falls: it enters by the top
            const double share = m_random.UniformOpenLow();
            m_drops.push_back(Drop{q - share * move, fall});
        }
    }
}

void BodyCrossing::Move(double seconds, const std::vector<bodies::Placement>& endPose)
{
    std::size_t kept = 0;
    for (const Drop& moving : m_drops) {
        const Vec3 drop = moving.at;
        const Vec3 move = seconds * Velocity(moving.fall);
        const Vec3 end = drop + move;
        const Vec3 low{std::min(drop.x, end.x), std::min(drop.y, end.y), std::min(drop.z, end.z)};
        const Vec3 high{std::max(drop.x, end.x), std::max(drop.y, end.y), std::max(drop.z, end.z)};
        double first = 2.0;
        std::size_t firstPart = 0;
        Vec3 firstLocal;
        for (std::size_t p = 0; p < m_body.parts.size(); ++p) {
            if (!Overlaps(m_reach[p], low, high))
                continue;
            const Vec3 from = m_pose[p].ApplyInverse(drop);
            const Vec3 to = endPose[p].ApplyInverse(end);
            if (const std::optional<double> t = bodies::FirstHit(m_body.parts[p].shape, from, to - from);
                t && *t < first) {
                first = *t;
                firstPart = p;
                firstLocal = from + *t * (to - from);
            }
        }
        if (first <= 1.0) {
            if ((drop + first * move).z < 0.0)
                continue; // on the ground before it could reach the part
            const bodies::BodyPart& part = m_body.parts[firstPart];
            if (part.group == bodies::PartGroup::Umbrella) {
                m_taken.umbrella += m_dropMl;
            } else {
                m_taken.byPart[static_cast<std::size_t>(part.group)] += m_dropMl;
                const Vec3 normal = endPose[firstPart].rotation.Apply(bodies::SurfaceNormal(part.shape, firstLocal));
                switch (bodies::FacingOf(normal)) {
                case bodies::Facing::Front: m_taken.front += m_dropMl; break;
                case bodies::Facing::Top: m_taken.top += m_dropMl; break;
                case bodies::Facing::Back: m_taken.back += m_dropMl; break;
                case bodies::Facing::Side: m_taken.side += m_dropMl; break;
                }
            }
            ++m_taken.drops;
            continue;
        }
        if (!Inside(end))
            continue; // on the ground, or past the body for good
        m_drops[kept++] = Drop{end, moving.fall};
    }
    m_drops.resize(kept);
}

void BodyCrossing::Piece(double seconds)
{
    const double phase = bodies::StridePhase(m_speed * (m_time + seconds), m_body.strideM);
    const std::vector<bodies::Placement> endPose = bodies::PoseAt(m_body, phase);
    m_reach.resize(m_body.parts.size());
    for (std::size_t p = 0; p < m_body.parts.size(); ++p)
        m_reach[p] = bodies::Join(bodies::PlacedBounds(m_body.parts[p].shape, m_pose[p]),
                                  bodies::PlacedBounds(m_body.parts[p].shape, endPose[p]));
    PlaceEntering(seconds);
    Move(seconds, endPose);
    m_pose = endPose;
    m_time += seconds;
    m_taken.seconds += seconds;
}

void BodyCrossing::Step(double seconds)
{
    const auto pieces = static_cast<long long>(std::ceil(seconds / kLongestPieceSeconds));
    for (long long k = 0; k < pieces; ++k)
        Piece(seconds / static_cast<double>(pieces));
}

WaterTaken BodyCrossing::Cross(double stepSeconds, const std::atomic<bool>* cancel)
{
    const double walk = m_distance / m_speed;
    if (!WalkInSteps(walk, stepSeconds, cancel, [this](double seconds) { Step(seconds); }))
        return m_taken;
    m_taken.seconds = walk;
    m_taken.finished = true;
    return m_taken;
}

} // namespace experiment
