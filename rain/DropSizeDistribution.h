#pragma once

#include <cstddef>
#include <vector>

namespace experiment {

// Real rain as size classes: each class a rain of its own, with one fall speed and the
// water it holds in the air. Lengths in metres, diameters in millimetres, rain rates in
// mm/h, water as a volume (m^3 of water per m^3 of air, or per m^2 of ground and second).

// The volume flux of a rain rate: R mm of water on level ground per hour is R / 3.6e6
// cubic metres per square metre and second.
double FluxOfRainRate(double mmPerHour);

// Water is worked in m^3 and reported in mL.
inline constexpr double kMillilitresPerCubicMetre = 1e6;

// Terminal fall speed in still air of a drop of `diameterMm`, m/s: 9.65 - 10.3 exp(-0.6 D)
// (Atlas, Srivastava & Sekhon 1973, within about 2 % of Gunn & Kinzer 1949 above 0.5 mm).
double FallSpeedOfDrop(double diameterMm);

// The volume of one drop, m^3.
double DropVolume(double diameterMm);

struct SizeClass {
    double lowMm = 0.0;       // the diameters the class stands for, [lowMm, highMm]
    double highMm = 0.0;
    double diameterMm = 0.0;  // a representative diameter: the mass-weighted mean
    double fallSpeed = 0.0;   // m/s, mass-weighted over the class: its flux over its water
    double waterInAir = 0.0;  // m^3 of water per m^3 of air
    double flux = 0.0;        // m/s: m^3 of water through a level m^2 per second
    double dropsPerM3 = 0.0;  // drops per m^3 of air
};

// A rain: the classes superposed. Totals are sums over the classes.
struct DropSizeDistribution {
    double rainRate = 0.0; // mm/h
    std::vector<SizeClass> classes;
    // Marshall-Palmer only: the intercept N0 (m^-3 mm^-1) that makes the flux the rain
    // rate, and the flux the raw N0 = 8000 would give over that rain rate (1 for a
    // single size).
    double intercept = 0.0;
    double rawFluxRatio = 1.0;
    // The continuous spectrum the classes are cut from: N(D) = intercept exp(-slope D)
    // over [lowMm, highMm] (one size: lowMm = highMm, the classes' one diameter). The
    // crossings draw every drop's diameter from it and the theory integrates over it.
    double slope = 0.0; // per mm
    double lowMm = 0.0;
    double highMm = 0.0;

    bool IsSingleSize() const { return lowMm == highMm; }
};

double LiquidWaterContent(const DropSizeDistribution& rain); // m^3 of water per m^3 of air
double TotalFlux(const DropSizeDistribution& rain);          // m/s
double DropsPerCubicMetre(const DropSizeDistribution& rain);
// The fall speed of the water: flux over water content, m/s.
double MassWeightedFallSpeed(const DropSizeDistribution& rain);

// Rain of one drop size whose flux is the rain rate.
DropSizeDistribution SingleSizeRain(double rainRate, double diameterMm);

// The diameters Marshall-Palmer rain is taken over, mm, and the raw intercept.
inline constexpr double kSmallestDropMm = 0.25;
inline constexpr double kLargestDropMm = 6.0;
inline constexpr double kMarshallPalmerN0 = 8000.0; // m^-3 mm^-1
// One size may be 0.2 mm (below about 0.11 mm the fall speed formula gives no fall) up to
// the spectrum's largest.
inline constexpr double kLeastDropMm = 0.2;
// Classes of 0.25 mm: the class's water and flux are integrals over its diameters, so
// the totals do not depend on the count, which only sets how finely fall speeds vary.
inline constexpr int kMarshallPalmerClasses = 23;

// One point of the theory's quadrature over the continuous spectrum: the water (m^3 per
// m^3 of air) of the diameters it stands for, all falling at the node's own diameter's
// speed. Any integral over the spectrum of (water in the air) x g(fall speed) is the sum
// of waterInAir x g(fallSpeed) over the nodes.
struct RainNode {
    double diameterMm = 0.0;
    double fallSpeed = 0.0; // m/s
    double waterInAir = 0.0;
};

// Eight-point Gauss-Legendre on kTheoryPanelsPerClass equal panels of each class: the
// integrand of a shape's water is smooth in the diameter but for a few kinks (where the
// canopy's shadow starts to overlap the body's), and at 8 panels a class (1/32 mm) no
// answer moves by 0.01 % against 64 panels. One size: its one diameter.
inline constexpr int kTheoryPanelsPerClass = 8;
std::vector<RainNode> TheoryNodes(const DropSizeDistribution& rain, std::size_t sizeClass,
                                  int panels = kTheoryPanelsPerClass);
std::vector<RainNode> TheoryNodes(const DropSizeDistribution& rain, int panels = kTheoryPanelsPerClass);

// The slope of the Marshall-Palmer spectrum, 4.1 R^-0.21 per mm.
double MarshallPalmerSlope(double rainRate);

// N(D) = N0 exp(-slope D) over kSmallestDropMm to kLargestDropMm, cut into `classes`
// classes of equal width, with N0 chosen so that the flux is exactly the rain rate.
DropSizeDistribution MarshallPalmerRain(double rainRate, int classes = kMarshallPalmerClasses);

} // namespace experiment
