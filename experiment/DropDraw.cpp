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
    for (int k = 1; k < kCells; ++k)
        density.quantiles[k] = Solve(density, density.total * k / kCells, density.quantiles[k - 1], m_high,
                                     density.quantiles[k - 1]);
    Fill(density, kCells, density.quantiles, density.slopes, density.falls, density.fallSlopes);
    density.pieces.assign(kCells, 0);
    density.finer.resize(kCells);
    for (int k = 0; k < kCells; ++k) {
        const double exact = Solve(density, density.total * (k + 0.5) / kCells, density.quantiles[k],
                                   density.quantiles[k + 1], density.quantiles[k]);
        if (std::abs(Cubic(density.quantiles, density.slopes, k, 0.5) - exact) <= 1e-7 &&
            std::abs(Cubic(density.falls, density.fallSlopes, k, 0.5) - FallSpeedOfDrop(exact)) <= 1e-7)
            continue;
        density.pieces[k] = -1;
        for (int pieces = 4; pieces <= kMostPieces; pieces *= 2) {
            if (Refine(density, k, pieces)) {
                density.pieces[k] = pieces;
                break;
            }
        }
        if (density.pieces[k] < 0)
            density.finer[k] = Finer{};
    }
    return density;
}

void DropDraw::Fill(const Density& density, double divisions, const std::vector<double>& quantiles,
                    std::vector<double>& slopes, std::vector<double>& falls, std::vector<double>& fallSlopes)
{
    const std::size_t n = quantiles.size();
    slopes.resize(n);
    falls.resize(n);
    fallSlopes.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        const double d = quantiles[k];
        slopes[k] = density.total / (divisions * Value(density, d));
        falls[k] = FallSpeedOfDrop(d);
        fallSlopes[k] = kFallRate * kFallDrop * std::exp(-kFallRate * d) * slopes[k]; // dv/dD x dD
    }
}

bool DropDraw::Refine(Density& density, int cell, int pieces) const
{
    Finer& finer = density.finer[cell];
    const double low = density.quantiles[cell];
    const double high = density.quantiles[cell + 1];
    // The probability (unnormalised) at a fraction of the cell.
    const auto at = [&](double fraction) { return density.total * (cell + fraction) / kCells; };
    finer.quantiles.resize(pieces + 1);
    finer.quantiles.front() = low;
    finer.quantiles.back() = high;
    for (int j = 1; j < pieces; ++j)
        finer.quantiles[j] = Solve(density, at(static_cast<double>(j) / pieces), finer.quantiles[j - 1], high,
                                   finer.quantiles[j - 1]);
    Fill(density, static_cast<double>(kCells) * pieces, finer.quantiles, finer.slopes, finer.falls,
         finer.fallSlopes);
    for (int j = 0; j < pieces; ++j) {
        const double exact = Solve(density, at((j + 0.5) / pieces), finer.quantiles[j], finer.quantiles[j + 1],
                                   finer.quantiles[j]);
        if (!(std::abs(Cubic(finer.quantiles, finer.slopes, j, 0.5) - exact) <= 1e-7) ||
            !(std::abs(Cubic(finer.falls, finer.fallSlopes, j, 0.5) - FallSpeedOfDrop(exact)) <= 1e-7))
            return false;
    }
    return true;
}

DropDraw::Hermite::Hermite(double t)
{
    const double t2 = t * t;
    const double t3 = t2 * t;
    startValue = 2 * t3 - 3 * t2 + 1;
    startSlope = t3 - 2 * t2 + t;
    endValue = 3 * t2 - 2 * t3;
    endSlope = t3 - t2;
}

double DropDraw::Cubic(const std::vector<double>& values, const std::vector<double>& slopes, int cell, double t)
{
    return Hermite(t).At(values, slopes, cell);
}

double DropDraw::Solve(const Density& density, double target, double low, double high, double d) const
{
    // Newton's method kept within its bracket, halving it where a step would leave it.
    for (int i = 0; i < 200; ++i) {
        const double error = Cumulative(density, d) - target;
        (error < 0.0 ? low : high) = d;
        double next = d - error / Value(density, d);
        if (!(next > low && next < high))
            next = (low + high) / 2;
        const bool done = std::abs(next - d) <= 1e-14 * d || high - low <= 1e-14 * d;
        d = next;
        if (done)
            break;
    }
    return d;
}

SimulatedDrop DropDraw::Draw(const Density& density, DropRandom& random) const
{
    if (density.quantiles.empty())
        return SimulatedDrop{m_low, FallSpeedOfDrop(m_low), m_water};
    const double u = random.Uniform();
    const double position = u * kCells;
    const int cell = std::min(static_cast<int>(position), kCells - 1);
    const double t = position - cell;
    const int pieces = density.pieces[cell];
    if (pieces < 0) {
        const double d = Solve(density, u * density.total, density.quantiles[cell], density.quantiles[cell + 1],
                               density.quantiles[cell] + t * (density.quantiles[cell + 1] - density.quantiles[cell]));
        return SimulatedDrop{d, FallSpeedOfDrop(d), m_water};
    }
    if (pieces > 0) {
        const Finer& finer = density.finer[cell];
        const double place = t * pieces;
        const int piece = std::min(static_cast<int>(place), pieces - 1);
        return Interpolate(finer.quantiles, finer.slopes, finer.falls, finer.fallSlopes, piece, place - piece);
    }
    return Interpolate(density.quantiles, density.slopes, density.falls, density.fallSlopes, cell, t);
}

SimulatedDrop DropDraw::Interpolate(const std::vector<double>& quantiles, const std::vector<double>& slopes,
                                    const std::vector<double>& falls, const std::vector<double>& fallSlopes,
                                    int cell, double t) const
{
    // One set of weights for the diameter and its fall speed.
    const Hermite weights(t);
    const double d = std::clamp(weights.At(quantiles, slopes, cell), quantiles[cell], quantiles[cell + 1]);
    return SimulatedDrop{d, weights.At(falls, fallSlopes, cell), m_water};
}

} // namespace experiment
