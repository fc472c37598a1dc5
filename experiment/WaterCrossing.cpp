#include "WaterCrossing.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace experiment {

namespace {

constexpr double kMillilitresPerCubicMetre = 1e6;

} // namespace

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
        m_draw.emplace(rain, dropsPerM2 / body.Breadth());
        ClassRain all;
        all.density = dropsPerM2;
        FillSpectrum(all);
        m_classes.push_back(std::move(all));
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

void WaterCrossing::Meet(const Contact& contact)
{
    double& face = contact.face == Face::Front ? m_taken.front
        : contact.face == Face::Top           ? m_taken.top
        : contact.face == Face::Back          ? m_taken.back
                                              : m_taken.umbrella;
    face += m_dropMl;
    ++m_taken.drops;
}

void WaterCrossing::FillSpectrum(ClassRain& rain)
{
    const double width = m_window.right - m_window.left;
    const long long count = m_random.Poisson(rain.density * width * m_window.top);
    for (long long i = 0; i < count; ++i) {
        const SimulatedDrop size = m_draw->InAir(m_random);
        const SideVector drop{m_window.left + m_random.Uniform() * width, m_random.Uniform() * m_window.top};
        if (!m_body.Contains(drop) && !m_body.InShelter(drop, SideVector{m_wind - m_speed, -size.fallSpeed})) {
            rain.drops.push_back(drop);
            rain.falls.push_back(size.fallSpeed);
        }
    }
}

void WaterCrossing::PlaceEnteringSpectrum(ClassRain& rain, double seconds)
{
    // As PlaceEntering, with every drop's own fall: through the upwind side the drops in
    // the air pass at the walk's relative speed whatever their size, so they come as the
    // air holds them; through the top each comes at its own fall speed, so by the flux.
    // A drop entering is placed at once where its path crosses the window's edge less a
    // share of its own move, and tested against the body in the same step.
    const double across = (m_wind - m_speed) * seconds;
    const double width = m_window.right - m_window.left;
    const double sideArea = std::abs(across) * m_window.top;
    const double topArea = m_draw->LevelCrossingSpeed() * seconds * width; // the mean over the drops
    const long long count = m_random.Poisson(rain.density * (sideArea + topArea));
    const double upwind = across < 0.0 ? m_window.right : m_window.left;
    for (long long i = 0; i < count; ++i) {
        const bool side = m_random.Uniform() * (sideArea + topArea) < sideArea;
        const SimulatedDrop size = side ? m_draw->InAir(m_random) : m_draw->ThroughLevel(m_random);
        const double along = m_random.Uniform();
        const double share = m_random.UniformOpenLow();
        const SideVector move{across, -size.fallSpeed * seconds};
        const SideVector edge = side ? SideVector{upwind, along * m_window.top}
                                     : SideVector{m_window.left + along * width, m_window.top};
        const SideVector drop{edge.x - share * move.x, edge.y - share * move.y};
        if (const std::optional<Contact> contact = m_body.FirstContact(drop, move)) {
            Meet(*contact);
            continue;
        }
        const SideVector moved{drop.x + move.x, drop.y + move.y};
        if (moved.y < 0.0 || moved.x < m_window.left || moved.x > m_window.right)
            continue;
        rain.drops.push_back(moved);
        rain.falls.push_back(size.fallSpeed);
    }
}

void WaterCrossing::MoveSpectrum(ClassRain& rain, double seconds)
{
    // The drops held from earlier steps, each along its own move; those placed in this
    // step have already moved.
    const double across = (m_wind - m_speed) * seconds;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < rain.drops.size(); ++i) {
        const SideVector drop = rain.drops[i];
        const SideVector move{across, -rain.falls[i] * seconds};
        if (const std::optional<Contact> contact = m_body.FirstContact(drop, move)) {
            Meet(*contact);
            continue;
        }
        const SideVector moved{drop.x + move.x, drop.y + move.y};
        if (moved.y < 0.0 || moved.x < m_window.left || moved.x > m_window.right)
            continue;
        rain.drops[kept] = moved;
        rain.falls[kept++] = rain.falls[i];
    }
    rain.drops.resize(kept);
    rain.falls.resize(kept);
}

void WaterCrossing::Move(ClassRain& rain, SideVector move)
{
    std::size_t kept = 0;
    for (const SideVector drop : rain.drops) {
        if (const std::optional<Contact> contact = m_body.FirstContact(drop, move)) {
            Meet(*contact);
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
    if (m_draw) {
        ClassRain& rain = m_classes.front();
        MoveSpectrum(rain, seconds);
        PlaceEnteringSpectrum(rain, seconds);
    }
    for (ClassRain& rain : m_draw ? std::span<ClassRain>() : std::span<ClassRain>(m_classes)) {
        const SideVector move{(m_wind - m_speed) * seconds, -rain.fallSpeed * seconds};
        PlaceEntering(rain, move);
        Move(rain, move);
    }
    m_taken.seconds += seconds;
    m_taken.side += m_crossWindWater * seconds;
}

WaterTaken WaterCrossing::Cross(double stepSeconds, const std::atomic<bool>* cancel)
{
    const double walk = m_distance / m_speed;
    const auto steps = static_cast<long long>(std::ceil(walk / stepSeconds));
    for (long long k = 0; k < steps; ++k) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return m_taken;
        const double start = static_cast<double>(k) * stepSeconds;
        Step(k + 1 == steps ? std::max(walk - start, 0.0) : stepSeconds);
    }
    m_taken.seconds = walk;
    m_taken.side = m_crossWindWater * walk;
    m_taken.finished = true;
    return m_taken;
}

} // namespace experiment
