#include "DropSizeDistribution.h"

#include <cmath>
#include <numbers>

namespace experiment {

namespace {

// What one class of N(D) = exp(-slope D) holds per unit intercept: drops, water and flux.
struct ClassIntegrals {
    double drops = 0.0; // per m^3 per (m^-3 mm^-1)
    double water = 0.0;
    double flux = 0.0;
    double waterDiameter = 0.0; // integral of water x D, for the mass-weighted diameter
};

constexpr double kNodes[] = {-0.9602898564975363, -0.7966664774136267, -0.5255324099163290,
                             -0.1834346424956498, 0.1834346424956498,  0.5255324099163290,
                             0.7966664774136267,  0.9602898564975363};
constexpr double kWeights[] = {0.1012285362903763, 0.2223810344533745, 0.3137066458778873,
                               0.3626837833783620, 0.3626837833783620, 0.3137066458778873,
                               0.2223810344533745, 0.1012285362903763};

// Eight-point Gauss-Legendre over [low, high]: the integrands are smooth and a class is
// 0.25 mm wide, so this is exact to rounding.
ClassIntegrals IntegrateClass(double slope, double low, double high)
{
    const double half = (high - low) / 2;
    const double middle = (high + low) / 2;
    ClassIntegrals sums;
    for (int i = 0; i < 8; ++i) {
        const double d = middle + half * kNodes[i];
        const double weight = kWeights[i] * half;
        const double drops = std::exp(-slope * d) * weight;
        const double water = drops * DropVolume(d);
        sums.drops += drops;
        sums.water += water;
        sums.flux += water * FallSpeedOfDrop(d);
        sums.waterDiameter += water * d;
    }
    return sums;
}

} // namespace

double FluxOfRainRate(double mmPerHour)
{
    return mmPerHour / 3.6e6;
}

double FallSpeedOfDrop(double diameterMm)
{
    return 9.65 - 10.3 * std::exp(-0.6 * diameterMm);
}

double DropVolume(double diameterMm)
{
    const double d = diameterMm * 1e-3;
    return std::numbers::pi / 6 * d * d * d;
}

double LiquidWaterContent(const DropSizeDistribution& rain)
{
    double sum = 0.0;
    for (const SizeClass& c : rain.classes)
        sum += c.waterInAir;
    return sum;
}

double TotalFlux(const DropSizeDistribution& rain)
{
    double sum = 0.0;
    for (const SizeClass& c : rain.classes)
        sum += c.flux;
    return sum;
}

double DropsPerCubicMetre(const DropSizeDistribution& rain)
{
    double sum = 0.0;
    for (const SizeClass& c : rain.classes)
        sum += c.dropsPerM3;
    return sum;
}

double MassWeightedFallSpeed(const DropSizeDistribution& rain)
{
    const double water = LiquidWaterContent(rain);
    return water > 0.0 ? TotalFlux(rain) / water : 0.0;
}

DropSizeDistribution SingleSizeRain(double rainRate, double diameterMm)
{
    SizeClass c;
    c.lowMm = c.highMm = c.diameterMm = diameterMm;
    c.fallSpeed = FallSpeedOfDrop(diameterMm);
    c.flux = FluxOfRainRate(rainRate);
    c.waterInAir = c.flux / c.fallSpeed;
    c.dropsPerM3 = c.waterInAir / DropVolume(diameterMm);
    DropSizeDistribution rain;
    rain.rainRate = rainRate;
    rain.classes.push_back(c);
    rain.lowMm = rain.highMm = diameterMm;
    return rain;
}

std::vector<RainNode> TheoryNodes(const DropSizeDistribution& rain, std::size_t sizeClass, int panels)
{
    const SizeClass& c = rain.classes.at(sizeClass);
    if (rain.IsSingleSize())
        return {RainNode{c.diameterMm, c.fallSpeed, c.waterInAir}};
    std::vector<RainNode> nodes;
    nodes.reserve(8 * static_cast<std::size_t>(panels));
    const double width = (c.highMm - c.lowMm) / panels;
    for (int panel = 0; panel < panels; ++panel) {
        const double half = width / 2;
        const double middle = c.lowMm + (panel + 0.5) * width;
        for (int i = 0; i < 8; ++i) {
            const double d = middle + half * kNodes[i];
            const double water = rain.intercept * std::exp(-rain.slope * d) * DropVolume(d) * kWeights[i] * half;
            nodes.push_back(RainNode{d, FallSpeedOfDrop(d), water});
        }
    }
    return nodes;
}

std::vector<RainNode> TheoryNodes(const DropSizeDistribution& rain, int panels)
{
    std::vector<RainNode> nodes;
    for (std::size_t k = 0; k < rain.classes.size(); ++k) {
        const std::vector<RainNode> some = TheoryNodes(rain, k, panels);
        nodes.insert(nodes.end(), some.begin(), some.end());
    }
    return nodes;
}

double MarshallPalmerSlope(double rainRate)
{
    return 4.1 * std::pow(rainRate, -0.21);
}

DropSizeDistribution MarshallPalmerRain(double rainRate, int classes)
{
    const double slope = MarshallPalmerSlope(rainRate);
    const double width = (kLargestDropMm - kSmallestDropMm) / classes;
    DropSizeDistribution rain;
    rain.rainRate = rainRate;
    double unitFlux = 0.0; // the flux of N0 = 1
    for (int k = 0; k < classes; ++k) {
        const double low = kSmallestDropMm + k * width;
        const double high = k + 1 == classes ? kLargestDropMm : low + width;
        const ClassIntegrals sums = IntegrateClass(slope, low, high);
        SizeClass c;
        c.lowMm = low;
        c.highMm = high;
        c.diameterMm = sums.waterDiameter / sums.water;
        c.fallSpeed = sums.flux / sums.water;
        c.waterInAir = sums.water;
        c.flux = sums.flux;
        c.dropsPerM3 = sums.drops;
        rain.classes.push_back(c);
        unitFlux += sums.flux;
    }
    const double flux = FluxOfRainRate(rainRate);
    const double intercept = unitFlux > 0.0 ? flux / unitFlux : 0.0;
    for (SizeClass& c : rain.classes) {
        c.waterInAir *= intercept;
        c.flux *= intercept;
        c.dropsPerM3 *= intercept;
    }
    rain.intercept = intercept;
    rain.slope = slope;
    rain.lowMm = kSmallestDropMm;
    rain.highMm = kLargestDropMm;
    rain.rawFluxRatio = flux > 0.0 ? kMarshallPalmerN0 * unitFlux / flux : 1.0;
    return rain;
}

} // namespace experiment
