#pragma once

#include "DropRandom.h"
#include "DropSizeDistribution.h"

#include <array>
#include <vector>

namespace experiment {

// One simulated drop of a rain: its own diameter, its fall speed in still air, and the
// water it stands for (every simulated drop the same, so that the density of simulated
// drops sets only the sampling noise).
struct SimulatedDrop {
    double diameterMm = 0.0;
    double fallSpeed = 0.0; // m/s
    double water = 0.0;     // m^3
};

// Draws simulated drops from a rain's continuous spectrum, for any engine (the side view's
// crossing, a body in three dimensions). Simulated drops are spread over the diameters as
// the rain's water is, N(D) D^3, so that each stands for the same water:
//  - InAir: a drop found in a volume of air at one instant, density N(D) D^3;
//  - ThroughLevel: a drop crossing a level surface in some interval, density
//    N(D) D^3 v(D) (fast drops cross more often), the flux's share.
// A diameter is the inverse of the distribution function (a closed form for D^3 e^(-l D))
// at a uniform number: a table of its quantiles and their slopes interpolated by cubic
// Hermite pieces, within 1e-7 mm of the exact inverse (checked for every cell when the
// table is made). The tails' cells, where the quantile bends too fast for one piece, hold
// finer tables of their own, halved until they pass the same check; a cell that no such
// table fits (none in Marshall-Palmer rain) solves the inverse by Newton's method.
// One size: every drop that size.
class DropDraw {
public:
    // `dropsPerM3`: simulated drops per m^3 of air, all sizes together.
    DropDraw(const DropSizeDistribution& rain, double dropsPerM3);

    SimulatedDrop InAir(DropRandom& random) const { return Draw(m_air, random); }
    SimulatedDrop ThroughLevel(DropRandom& random) const { return Draw(m_level, random); }

    // m/s: the simulated drops that cross a level m^2 per second are dropsPerM3 x this,
    // the flux over the water in the air.
    double LevelCrossingSpeed() const { return m_levelSpeed; }
    double DropWater() const { return m_water; }

    // The slowest and the fastest drops of the spectrum, m/s.
    double SlowestFall() const { return FallSpeedOfDrop(m_low); }
    double FastestFall() const { return FallSpeedOfDrop(m_high); }

private:
    // A density sum of weight x D^3 exp(-rate D) over [m_low, m_high], tabulated.
    struct Term {
        double weight = 0.0;
        double rate = 0.0;
        double base = 0.0; // the integral from 0 to the range's low end
    };
    // A cell's finer table: equal pieces of its probability, the same four columns.
    struct Finer {
        std::vector<double> quantiles;
        std::vector<double> slopes;
        std::vector<double> falls;
        std::vector<double> fallSlopes;
    };
    struct Density {
        std::vector<Term> terms;
        double total = 0.0;             // its integral over the range
        std::vector<double> quantiles;  // kCells + 1 diameters, equal probabilities apart
        std::vector<double> slopes;     // dD per cell's width in probability, at each
        std::vector<double> falls;      // the fall speeds at the quantiles, m/s
        std::vector<double> fallSlopes; // and per cell's width in probability
        // Per cell: 0 where its cubics hold to 1e-7 mm and 1e-7 m/s, else the pieces of its
        // finer table (-1: none fits, Newton's method).
        std::vector<int> pieces;
        std::vector<Finer> finer;
    };
    static constexpr int kCells = 512;
    static constexpr int kMostPieces = 1 << 12; // in one cell's finer table

    Density Tabulate(std::vector<Term> terms) const;
    // Makes `cell`'s finer table of `pieces` pieces; whether it holds at every piece's middle.
    bool Refine(Density& density, int cell, int pieces) const;
    // The slopes and fall speeds at `quantiles`, `divisions` equal pieces of all probability apart.
    static void Fill(const Density& density, double divisions, const std::vector<double>& quantiles,
                     std::vector<double>& slopes, std::vector<double>& falls, std::vector<double>& fallSlopes);
    double Cumulative(const Density& density, double d) const; // from m_low, unnormalised
    static double Value(const Density& density, double d);
    SimulatedDrop Draw(const Density& density, DropRandom& random) const;
    // The exact inverse at `target` (unnormalised) within [low, high], from `d`.
    double Solve(const Density& density, double target, double low, double high, double d) const;
    // The cubic Hermite piece's four weights at `t` in [0, 1] of its cell.
    struct Hermite {
        explicit Hermite(double t);
        double At(const std::vector<double>& values, const std::vector<double>& slopes, int cell) const
        {
            return startValue * values[cell] + startSlope * slopes[cell] + endValue * values[cell + 1] +
                endSlope * slopes[cell + 1];
        }
        double startValue, startSlope, endValue, endSlope;
    };
    static double Cubic(const std::vector<double>& values, const std::vector<double>& slopes, int cell, double t);
    // The diameter and fall speed at `t` of `cell` of these columns.
    SimulatedDrop Interpolate(const std::vector<double>& quantiles, const std::vector<double>& slopes,
                              const std::vector<double>& falls, const std::vector<double>& fallSlopes, int cell,
                              double t) const;

    double m_low = 0.0;
    double m_high = 0.0;
    double m_water = 0.0;
    double m_levelSpeed = 0.0;
    Density m_air;
    Density m_level;
};

} // namespace experiment
