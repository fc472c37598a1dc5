#include "DropDraw.h"

#include <algorithm>
#include <cmath>

namespace experiment {

namespace {

// The integral of D^3 exp(-rate D) from 0 to d: 6 / rate^4 (1 - e^-y (1 + y + y^2/2 + y^3/6)),
// y = rate d.
double CubeExpIntegral(double rate, double d)
{
    const double y = rate * d;
    const double tail = std::exp(-y) * (1.0 + y * (1.0 + y * (0.5 + y / 6.0)));
    const double r2 = rate * rate;
    return 6.0 / (r2 * r2) * (1.0 - tail);
}

// The fall speed's two terms, 9.65 - 10.3 e^(-0.6 D), as in FallSpeedOfDrop.
constexpr double kFallTop = 9.65;
constexpr double kFallDrop = 10.3;
constexpr double kFallRate = 0.6;

} // namespace

DropDraw::DropDraw(const DropSizeDistribution& rain, double dropsPerM3)
    : m_low(rain.lowMm), m_high(rain.highMm)
{
    const double water = LiquidWaterContent(rain);
    m_water = dropsPerM3 > 0.0 ? water / dropsPerM3 : 0.0;
    m_levelSpeed = water > 0.0 ? TotalFlux(rain) / water : 0.0;
    if (rain.IsSingleSize())
        return;
    m_air = Tabulate({Term{1.0, rain.slope}});
    m_level = Tabulate({Term{kFallTop, rain.slope}, Term{-kFallDrop, rain.slope + kFallRate}});
}

double DropDraw::Cumulative(const Density& density, double d) const
{
    double sum = 0.0;
    for (const Term& term : density.terms)
        sum += term.weight * (CubeExpIntegral(term.rate, d) - term.base);
    return sum;
}

double DropDraw::Value(const Density& density, double d)
{
    double sum = 0.0;
    for (const Term& term : density.terms)
        sum += term.weight * std::exp(-term.rate * d);
    return sum * d * d * d;
}

DropDraw::Density DropDraw::Tabulate(std::vector<Term> terms) const
{
    Density density;
    density.terms = std::move(terms);
    for (Term& term : density.terms)
        term.base = CubeExpIntegral(term.rate, m_low);
    density.total = Cumulative(density, m_high);
    density.quantiles.resize(kCells + 1);
    density.quantiles.front() = m_low;
    density.quantiles.back() = m_high;
    // Each quantile by bisection to the last bit: done once a rain, and the draws rest on it.
    for (int k = 1; k < kCells; ++k) {
        const double target = density.total * k / kCells;
        double low = density.quantiles[k - 1];
        double high = m_high;
        for (int i = 0; i < 60 && high - low > 1e-15; ++i) {
            const double middle = (low + high) / 2;
            (Cumulative(density, middle) < target ? low : high) = middle;
        }
        density.quantiles[k] = (low + high) / 2;
    }
    return density;
}

SimulatedDrop DropDraw::Draw(const Density& density, DropRandom& random) const
{
    if (density.quantiles.empty())
        return SimulatedDrop{m_low, FallSpeedOfDrop(m_low), m_water};
    const double u = random.Uniform();
    const double position = u * kCells;
    const int cell = std::min(static_cast<int>(position), kCells - 1);
    const double below = density.quantiles[cell];
    const double above = density.quantiles[cell + 1];
    // Newton on F(D) = u from the straight line between the cell's quantiles, kept
    // inside the cell's bracket (halving it where a step would leave it: the tail's wide
    // cells); each term's exponential serves both the distribution function and the
    // density. In the body of the spectrum one step leaves less than 1e-12 mm.
    const double target = u * density.total;
    double low = below;
    double high = above;
    double d = below + (position - cell) * (above - below);
    for (int i = 0; i < 64; ++i) {
        double cumulative = 0.0;
        double value = 0.0;
        for (const Term& term : density.terms) {
            const double y = term.rate * d;
            const double e = std::exp(-y);
            const double r2 = term.rate * term.rate;
            cumulative +=
                term.weight * (6.0 / (r2 * r2) * (1.0 - e * (1.0 + y * (1.0 + y * (0.5 + y / 6.0)))) - term.base);
            value += term.weight * e;
        }
        value *= d * d * d;
        const double error = cumulative - target;
        (error < 0.0 ? low : high) = d;
        double next = d - error / value;
        if (!(next > low && next < high))
            next = (low + high) / 2;
        if (std::abs(next - d) <= 1e-12 * d) {
            d = next;
            break;
        }
        d = next;
    }
    return SimulatedDrop{d, FallSpeedOfDrop(d), m_water};
}

} // namespace experiment
