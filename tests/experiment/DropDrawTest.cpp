#include "experiment/DropDraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace experiment;

// Where draws fall among the spectrum's 0.25 mm classes, as shares of all draws.
std::vector<double> ClassShares(const DropSizeDistribution& rain, bool throughLevel, int draws)
{
    const DropDraw draw(rain, 1000.0);
    DropRandom random(17);
    std::vector<double> shares(rain.classes.size(), 0.0);
    const double width = (rain.highMm - rain.lowMm) / static_cast<double>(rain.classes.size());
    for (int i = 0; i < draws; ++i) {
        const SimulatedDrop drop = throughLevel ? draw.ThroughLevel(random) : draw.InAir(random);
        EXPECT_GE(drop.diameterMm, rain.lowMm);
        EXPECT_LE(drop.diameterMm, rain.highMm);
        EXPECT_NEAR(drop.fallSpeed, FallSpeedOfDrop(drop.diameterMm), 1e-7);
        const auto k = static_cast<std::size_t>((drop.diameterMm - rain.lowMm) / width);
        shares[std::min(k, shares.size() - 1)] += 1.0 / draws;
    }
    return shares;
}

class DrawnDiameters : public ::testing::TestWithParam<double> {};

// The drops in the air are spread over the diameters as the water is, and the drops
// through a level surface as the flux is: each class's share of two million draws within
// five binomial standard deviations of its share of the spectrum's integrals (drawing by
// drop count, or the same law for both, misses by tens of deviations).
TEST_P(DrawnDiameters, FollowTheWaterInTheAirAndTheFluxThroughTheLevel)
{
    const DropSizeDistribution rain = MarshallPalmerRain(GetParam());
    constexpr int kDraws = 2'000'000;
    const std::vector<double> inAir = ClassShares(rain, false, kDraws);
    const std::vector<double> through = ClassShares(rain, true, kDraws);
    const double water = LiquidWaterContent(rain);
    const double flux = TotalFlux(rain);
    for (std::size_t k = 0; k < rain.classes.size(); ++k) {
        const double p = rain.classes[k].waterInAir / water;
        const double q = rain.classes[k].flux / flux;
        EXPECT_NEAR(inAir[k], p, 5.0 * std::sqrt(p * (1 - p) / kDraws) + 1e-7) << "class " << k;
        EXPECT_NEAR(through[k], q, 5.0 * std::sqrt(q * (1 - q) / kDraws) + 1e-7) << "class " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(RainRates, DrawnDiameters, ::testing::Values(1.0, 10.0, 200.0));

// The fraction of the water in the air (or of the flux through a level) in drops of at most
// `d` mm, integrated numerically by Simpson's rule: independent of the closed form the draw
// inverts.
double ShareBelow(const DropSizeDistribution& rain, bool throughLevel, double d)
{
    const auto density = [&](double x) {
        return x * x * x * std::exp(-rain.slope * x) * (throughLevel ? FallSpeedOfDrop(x) : 1.0);
    };
    const auto integral = [&](double to) {
        constexpr int kSteps = 4000;
        const double h = (to - rain.lowMm) / kSteps;
        double sum = density(rain.lowMm) + density(to);
        for (int i = 1; i < kSteps; ++i)
            sum += (i % 2 ? 4.0 : 2.0) * density(rain.lowMm + i * h);
        return sum * h / 3.0;
    };
    return integral(d) / integral(rain.highMm);
}

// Every diameter drawn is the exact inverse of the distribution at its uniform number, to
// 1e-7 mm, the spectrum's tails included (where one cubic piece of a coarse table misses):
// the same random numbers replayed, each diameter's share bracketed by bisection.
TEST_P(DrawnDiameters, AreTheExactInverseOfTheDistribution)
{
    const DropSizeDistribution rain = MarshallPalmerRain(GetParam());
    const DropDraw draw(rain, 1000.0);
    for (const bool throughLevel : {false, true}) {
        DropRandom random(29);
        DropRandom replay(29);
        for (int i = 0; i < 1500; ++i) {
            const SimulatedDrop drop = throughLevel ? draw.ThroughLevel(random) : draw.InAir(random);
            const double u = replay.Uniform();
            const double step = 1e-7;
            const double below = ShareBelow(rain, throughLevel, std::max(drop.diameterMm - step, rain.lowMm));
            const double above = ShareBelow(rain, throughLevel, std::min(drop.diameterMm + step, rain.highMm));
            EXPECT_LE(below, u + 1e-12) << "u " << u << " diameter " << drop.diameterMm;
            EXPECT_GE(above, u - 1e-12) << "u " << u << " diameter " << drop.diameterMm;
        }
    }
}

// Each simulated drop stands for the water in the air over the density; the drops that
// cross a level m^2 per second then carry exactly the rain rate.
TEST(DropDraw, EveryDropCarriesTheSameWaterAndTheFluxIsTheRainRate)
{
    const DropSizeDistribution rain = MarshallPalmerRain(10.0);
    const DropDraw draw(rain, 2500.0);
    EXPECT_DOUBLE_EQ(draw.DropWater(), LiquidWaterContent(rain) / 2500.0);
    EXPECT_NEAR(2500.0 * draw.LevelCrossingSpeed() * draw.DropWater(), FluxOfRainRate(10.0),
                1e-12 * FluxOfRainRate(10.0));
    EXPECT_DOUBLE_EQ(draw.SlowestFall(), FallSpeedOfDrop(kSmallestDropMm));
}

TEST(DropDraw, OneSizeDrawsThatSizeAlone)
{
    const DropDraw draw(SingleSizeRain(10.0, 2.0), 1000.0);
    DropRandom random(3);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(draw.InAir(random).diameterMm, 2.0);
        EXPECT_EQ(draw.ThroughLevel(random).fallSpeed, FallSpeedOfDrop(2.0));
    }
}

} // namespace
