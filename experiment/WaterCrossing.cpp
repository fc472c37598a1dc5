#include "WaterCrossing.h"

#include "rain/DropSizeDistribution.h" // kMillilitresPerCubicMetre

#include "sim/ClipToSlab.h"
#include "WalkInSteps.h"

#include <algorithm>
#include <cmath>

namespace experiment {

WaterCrossing::WaterCrossing(const BodyShape& body, const DropSizeDistribution& rain, const WaterPoint& walk,
                             double dropsPerM2, std::uint64_t seed, std::optional<double> margin)
    : m_body(body), m_wind(walk.windSpeed), m_speed(walk.personSpeed), m_distance(walk.distance), m_random(seed)
{
    const bool spectrum = !rain.IsSingleSize();
    const double around = margin.value_or(spectrum ? 0.0 : kDefaultMargin);
    const SideBounds bounds = body.Bounds();
    m_window = Window{bounds.back - around, bounds.front + around, bounds.top + around};
    const double water = LiquidWaterContent(rain);
    m_crossWindWater = water * body.SideArea() * std::abs(walk.crossWind) * kMillilitresPerCubicMetre;
    m_dropMl = water * body.Breadth() / dropsPerM2 * kMillilitresPerCubicMetre;
    if (spectrum) {
        m_spectrum = true;
        m_spectrumDensity = dropsPerM2;
        m_levelSpeed = water > 0.0 ? TotalFlux(rain) / water : 0.0;
        m_countsOnly = around == 0.0 && body.MeetsEveryPathIntoItsBounds();
        m_acrossTime = m_wind != m_speed ? 1.0 / (m_wind - m_speed) : 0.0;
        if (!m_countsOnly) {
            m_draw.emplace(rain, dropsPerM2 / body.Breadth());
            m_topEntries = TopEntries();
            m_sideFloor = SideFloor();
        }
        FillSpectrum();
        return;
    }
    for (const SizeClass& size : rain.classes) {
        ClassRain classRain;
        classRain.fallSpeed = size.fallSpeed;
        classRain.density = water > 0.0 ? dropsPerM2 * size.waterInAir / water : 0.0;
        Fill(classRain);
        m_classes.push_back(std::move(classRain));
    }
}

void WaterCrossing::Fill(ClassRain& rain)
{
    // A Poisson field over the window; what falls inside the body is not there, as the
    // body stands where that air would be, and neither is what its shelter has caught.
    const double width = m_window.right - m_window.left;
    const long long count = m_random.Poisson(rain.density * width * m_window.top);
    const SideVector direction{m_wind - m_speed, -rain.fallSpeed};
    for (long long i = 0; i < count; ++i) {
        const SideVector drop{m_window.left + m_random.Uniform() * width, m_random.Uniform() * m_window.top};
        if (!m_body.Contains(drop) && !m_body.InShelter(drop, direction))
            rain.drops.push_back(drop);
    }
}

void WaterCrossing::PlaceEntering(ClassRain& rain, SideVector move)
{
    // What enters in the step crosses the upwind side or the top on its way in: a point q
    // on that edge less a share t of the move. The two parallelograms are disjoint and
    // their areas are |move.x| x the window's height and |move.y| x its width.
    const double width = m_window.right - m_window.left;
    const double sideArea = std::abs(move.x) * m_window.top;
    const double topArea = std::abs(move.y) * width;
    const long long count = m_random.Poisson(rain.density * (sideArea + topArea));
    const double upwind = move.x < 0.0 ? m_window.right : m_window.left;
    for (long long i = 0; i < count; ++i) {
        const bool side = m_random.Uniform() * (sideArea + topArea) < sideArea;
        const double along = m_random.Uniform();
        const double share = m_random.UniformOpenLow();
        const SideVector edge = side ? SideVector{upwind, along * m_window.top}
                                     : SideVector{m_window.left + along * width, m_window.top};
        rain.drops.push_back(SideVector{edge.x - share * move.x, edge.y - share * move.y});
    }
}

void WaterCrossing::Meet(Face face)
{
    double& water = face == Face::Front ? m_taken.front
        : face == Face::Top           ? m_taken.top
        : face == Face::Back          ? m_taken.back
                                      : m_taken.umbrella;
    water += m_dropMl;
    ++m_taken.drops;
}

void WaterCrossing::Follow(SideVector drop, double fallSpeed, double start, double horizon, double stepEnd)
{
    // The drop's path over the rest of the walk, tested once; only its stretch inside the
    // window can meet the body, and that stretch is short, so that the pieces of an
    // outline it cannot reach are passed over by their extents. The times it is within
    // the window's columns and rows, the walk's reciprocal taken once (m_acrossTime).
    const double across = m_wind - m_speed; // m/s
    double enter = 0.0;
    double leave = horizon;
    if (across != 0.0) {
        const double toLeft = (m_window.left - drop.x) * m_acrossTime;
        const double toRight = (m_window.right - drop.x) * m_acrossTime;
        enter = std::max(enter, std::min(toLeft, toRight));
        leave = std::min(leave, std::max(toLeft, toRight));
    } else if (drop.x < m_window.left || drop.x > m_window.right) {
        return;
    }
    const double perMetre = 1.0 / fallSpeed; // s
    enter = std::max(enter, (drop.y - m_window.top) * perMetre);
    leave = std::min(leave, drop.y * perMetre);
    if (enter > leave)
        return;
    const double inside = leave - enter;
    const SideVector from{drop.x + across * enter, drop.y - fallSpeed * enter};
    const std::optional<Contact> contact = m_body.FirstContact(from, SideVector{across * inside, -fallSpeed * inside});
    if (!contact)
        return;
    const double time = start + enter + contact->t * inside;
    if (time <= stepEnd || m_creditAtOnce)
        Meet(contact->face);
    else
        m_pending.push(PendingContact{time, contact->face});
}

LevelStretch WaterCrossing::TopEntries() const
{
    // The paths' slopes between the spectrum's slowest and fastest drops, widened by far
    // more than the draw's tables can stray from them (1e-7 m/s), and the stretch by a
    // micrometre: a drop kept out must be one that cannot meet the body.
    constexpr double kLooser = 1e-6;
    const double slowest = m_draw->SlowestFall() * (1.0 - kLooser);
    const double fastest = m_draw->FastestFall() * (1.0 + kLooser);
    const double steepest = (m_speed - m_wind) / fastest;
    const double shallowest = (m_speed - m_wind) / slowest;
    const LevelStretch reach =
        m_body.ReachAtLevel(m_window.top, std::min(steepest, shallowest), std::max(steepest, shallowest));
    const double from = std::max(m_window.left, reach.from - kLooser);
    const double to = std::min(m_window.right, reach.to + kLooser);
    return from < to ? LevelStretch{from, to} : LevelStretch{from, from};
}

double WaterCrossing::SideFloor() const
{
    // The steepest paths are the slowest drops' (loosened as in TopEntries).
    constexpr double kLooser = 1e-6;
    const double across = m_wind - m_speed;
    if (across == 0.0)
        return 0.0;
    const double steepest = std::abs(across) / (m_draw->SlowestFall() * (1.0 - kLooser));
    const double side = across < 0.0 ? m_window.right : m_window.left;
    const double floor = m_body.LowestSideEntry(side, steepest) - kLooser;
    return std::clamp(floor, 0.0, m_window.top);
}

void WaterCrossing::FillSpectrum()
{
    if (m_countsOnly)
        return; // the window is the box: nothing of it is outside the body
    const double width = m_window.right - m_window.left;
    const long long count = m_random.Poisson(m_spectrumDensity * width * m_window.top);
    const double walk = m_distance / m_speed;
    for (long long i = 0; i < count; ++i) {
        const SimulatedDrop size = m_draw->InAir(m_random);
        const SideVector drop{m_window.left + m_random.Uniform() * width, m_random.Uniform() * m_window.top};
        if (!m_body.Contains(drop) && !m_body.InShelter(drop, SideVector{m_wind - m_speed, -size.fallSpeed}))
            Follow(drop, size.fallSpeed, 0.0, walk, 0.0);
    }
}

void WaterCrossing::PlaceEnteringSpectrum(double seconds)
{
    // As PlaceEntering, with every drop's own fall: through the upwind side the drops in
    // the air pass at the walk's relative speed whatever their size, so they come as the
    // air holds them; through the top each comes at its own fall speed, so by the flux.
    const double across = (m_wind - m_speed) * seconds;
    const double width = m_window.right - m_window.left;
    const double sideHeight = m_window.top - m_sideFloor; // m_sideFloor is 0 for the box
    const double sideArea = std::abs(across) * (m_countsOnly ? m_window.top : sideHeight);
    const double topWidth = m_topEntries.to - m_topEntries.from;
    const double topArea = m_levelSpeed * seconds * (m_countsOnly ? width : topWidth); // the mean over the drops
    const Face sideFace = across < 0.0 ? Face::Front : Face::Back;
    if (m_countsOnly) {
        // Every path into the box's bounds meets it there, through the side it came in.
        for (long long n = m_random.Poisson(m_spectrumDensity * sideArea); n > 0; --n)
            Meet(sideFace);
        for (long long n = m_random.Poisson(m_spectrumDensity * topArea); n > 0; --n)
            Meet(Face::Top);
        return;
    }
    const long long count = m_random.Poisson(m_spectrumDensity * (sideArea + topArea));
    const double upwind = across < 0.0 ? m_window.right : m_window.left;
    const double start = m_taken.seconds;
    const double horizon = std::max(m_distance / m_speed - start, seconds);
    for (long long i = 0; i < count; ++i) {
        const bool side = m_random.Uniform() * (sideArea + topArea) < sideArea;
        const double along = m_random.Uniform();
        const SideVector edge = side ? SideVector{upwind, m_sideFloor + along * sideHeight}
                                     : SideVector{m_topEntries.from + along * topWidth, m_window.top};
        if (!side) {
            if (const std::optional<Face> face = m_body.FaceAtTop(edge.x)) {
                Meet(*face);
                continue;
            }
        }
        const SimulatedDrop size = side ? m_draw->InAir(m_random) : m_draw->ThroughLevel(m_random);
        const double share = m_random.UniformOpenLow();
        const SideVector drop{edge.x - share * across, edge.y + share * size.fallSpeed * seconds};
        Follow(drop, size.fallSpeed, start, horizon, start + seconds);
    }
}

void WaterCrossing::Move(ClassRain& rain, SideVector move)
{
    std::size_t kept = 0;
    for (const SideVector drop : rain.drops) {
        if (const std::optional<Contact> contact = m_body.FirstContact(drop, move)) {
            Meet(contact->face);
            continue;
        }
        const SideVector moved{drop.x + move.x, drop.y + move.y};
        if (moved.y < 0.0 || moved.x < m_window.left || moved.x > m_window.right)
            continue; // on the ground, or past the body for good
        rain.drops[kept++] = moved;
    }
    rain.drops.resize(kept);
}

void WaterCrossing::Step(double seconds)
{
    if (m_spectrum) {
        PlaceEnteringSpectrum(seconds);
        const double end = m_taken.seconds + seconds;
        while (!m_pending.empty() && m_pending.top().time <= end) {
            Meet(m_pending.top().face);
            m_pending.pop();
        }
    }
    for (ClassRain& rain : m_classes) {
        const SideVector move{(m_wind - m_speed) * seconds, -rain.fallSpeed * seconds};
        PlaceEntering(rain, move);
        Move(rain, move);
    }
    m_taken.seconds += seconds;
    m_taken.side += m_crossWindWater * seconds;
}

WaterTaken WaterCrossing::Cross(double stepSeconds, const std::atomic<bool>* cancel)
{
    // A whole walk's water is the same whichever step a contact is credited in, and a
    // cancelled walk is not finished: no contact needs to wait for its time.
    m_creditAtOnce = true;
    for (; !m_pending.empty(); m_pending.pop())
        Meet(m_pending.top().face);
    const double walk = m_distance / m_speed;
    if (!WalkInSteps(walk, stepSeconds, cancel, [this](double seconds) { Step(seconds); }))
        return m_taken;
    // Every contact to come was found within the walk; what rounding of the steps' sum
    // leaves is its last instant.
    for (; !m_pending.empty(); m_pending.pop())
        Meet(m_pending.top().face);
    m_taken.seconds = walk;
    m_taken.side = m_crossWindWater * walk;
    m_taken.finished = true;
    return m_taken;
}

} // namespace experiment
