#include "rain/DropSizeDistribution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

using namespace experiment;

// Gunn & Kinzer (1949), terminal speeds measured in still air, diameter mm and m/s: the
// fall speed formula must stay within 2 % of them over the drops that matter.
TEST(DropSizeDistribution, FallSpeedFollowsGunnAndKinzer)
{
    const struct {
        double diameter;
        double measured;
    } kMeasured[] = {{1.0, 4.03}, {1.5, 5.40}, {2.0, 6.49}, {3.0, 8.06}, {4.0, 8.83}, {5.0, 9.09}};
    for (const auto& m : kMeasured)
        EXPECT_NEAR(FallSpeedOfDrop(m.diameter) / m.measured, 1.0, 0.02) << m.diameter << " mm";
}

// Simpson's rule over [a, b] in `intervals` (even) pieces.
double Simpson(const std::function<double(double)>& f, double a, double b, int intervals)
{
    const double h = (b - a) / intervals;
    double sum = f(a) + f(b);
    for (int i = 1; i < intervals; ++i)
        sum += f(a + i * h) * (i % 2 == 1 ? 4.0 : 2.0);
    return sum * h / 3.0;
}

// The spectrum integrated afresh, diameter by diameter: N(D) = N0 exp(-slope D) per m^3
// and mm, a drop's volume pi D^3 / 6 (D in metres), its speed from the formula.
struct Integrated {
    double waterPerN0 = 0.0; // m^3 / m^3 per unit N0
    double fluxPerN0 = 0.0;
    double dropsPerN0 = 0.0;
};
Integrated IntegrateSpectrum(double rainRate)
{
    const double slope = 4.1 * std::pow(rainRate, -0.21);
    const auto volume = [](double dMm) { return std::numbers::pi / 6 * std::pow(dMm * 1e-3, 3); };
    const auto speed = [](double dMm) { return 9.65 - 10.3 * std::exp(-0.6 * dMm); };
    Integrated sums;
    sums.waterPerN0 = Simpson([&](double d) { return std::exp(-slope * d) * volume(d); }, 0.25, 6.0, 20000);
    sums.fluxPerN0 =
        Simpson([&](double d) { return std::exp(-slope * d) * volume(d) * speed(d); }, 0.25, 6.0, 20000);
    sums.dropsPerN0 = Simpson([&](double d) { return std::exp(-slope * d); }, 0.25, 6.0, 20000);
    return sums;
}

class MarshallPalmer : public ::testing::TestWithParam<double> {};

TEST_P(MarshallPalmer, FluxIsTheRainRate)
{
    const double rate = GetParam();
    const DropSizeDistribution rain = MarshallPalmerRain(rate);
    EXPECT_NEAR(TotalFlux(rain) / (rate / 3.6e6), 1.0, 1e-12);
}

TEST_P(MarshallPalmer, WaterDropsAndFallSpeedMatchAFreshIntegration)
{
    const double rate = GetParam();
    const Integrated sums = IntegrateSpectrum(rate);
    const double n0 = rate / 3.6e6 / sums.fluxPerN0;
    const DropSizeDistribution rain = MarshallPalmerRain(rate);
    EXPECT_NEAR(rain.intercept / n0, 1.0, 1e-7);
    EXPECT_NEAR(LiquidWaterContent(rain) / (n0 * sums.waterPerN0), 1.0, 1e-7);
    EXPECT_NEAR(DropsPerCubicMetre(rain) / (n0 * sums.dropsPerN0), 1.0, 1e-7);
    EXPECT_NEAR(MassWeightedFallSpeed(rain) / (sums.fluxPerN0 / sums.waterPerN0), 1.0, 1e-7);
}

// The classes cut the same integral: their number changes only how finely the fall
// speed varies, never the totals.
TEST_P(MarshallPalmer, TotalsDoNotDependOnTheNumberOfClasses)
{
    const double rate = GetParam();
    const DropSizeDistribution coarse = MarshallPalmerRain(rate, 5);
    const DropSizeDistribution fine = MarshallPalmerRain(rate, 92);
    EXPECT_NEAR(LiquidWaterContent(coarse) / LiquidWaterContent(fine), 1.0, 1e-9);
    EXPECT_NEAR(MassWeightedFallSpeed(coarse) / MassWeightedFallSpeed(fine), 1.0, 1e-9);
}

// With the raw N0 = 8000 the spectrum's water content is the closed form
// 0.0889 R^0.84 g/m^3 less the tails cut off below 0.25 mm and above 6 mm, and its flux
// is not the rain rate: the ratio of the two fluxes against the fresh integration.
TEST_P(MarshallPalmer, RawInterceptMatchesTheClosedFormButNotTheRate)
{
    const double rate = GetParam();
    const DropSizeDistribution rain = MarshallPalmerRain(rate);
    const Integrated sums = IntegrateSpectrum(rate);
    EXPECT_NEAR(rain.rawFluxRatio / (8000.0 * sums.fluxPerN0 / (rate / 3.6e6)), 1.0, 1e-7);
    const double rawGramsPerM3 = LiquidWaterContent(rain) * 8000.0 / rain.intercept * 1e6;
    EXPECT_NEAR(rawGramsPerM3 / (0.0889 * std::pow(rate, 0.84)), 1.0, 0.03);
}

// From 1 to 40 mm/h the raw intercept's flux is 9 to 19 % too high; the excess shrinks
// in heavier rain (2.6 % at 100 mm/h), as the fast large drops are cut off at 6 mm.
TEST(DropSizeDistribution, RawInterceptIsNineToNineteenPercentHighInOrdinaryRain)
{
    for (const double rate : {1.0, 2.5, 5.0, 10.0, 20.0, 40.0}) {
        const double excess = MarshallPalmerRain(rate).rawFluxRatio - 1.0;
        EXPECT_GE(excess, 0.09) << rate << " mm/h";
        EXPECT_LE(excess, 0.19) << rate << " mm/h";
    }
    EXPECT_NEAR(MarshallPalmerRain(100.0).rawFluxRatio, 1.026, 0.002);
}

INSTANTIATE_TEST_SUITE_P(RainRates, MarshallPalmer, ::testing::Values(1.0, 2.5, 10.0, 40.0, 100.0));

TEST(DropSizeDistribution, TenMillimetresAnHourHoldAboutHalfAGramPerCubicMetre)
{
    EXPECT_NEAR(LiquidWaterContent(MarshallPalmerRain(10.0)) * 1e6, 0.53, 0.01);
}

TEST(DropSizeDistribution, OneSizeFallsWithTheRateAsItsFlux)
{
    const DropSizeDistribution rain = SingleSizeRain(20.0, 2.0);
    ASSERT_EQ(rain.classes.size(), 1u);
    EXPECT_DOUBLE_EQ(TotalFlux(rain), 20.0 / 3.6e6);
    EXPECT_DOUBLE_EQ(MassWeightedFallSpeed(rain), FallSpeedOfDrop(2.0));
    EXPECT_NEAR(DropsPerCubicMetre(rain) * std::numbers::pi / 6 * 8e-9, LiquidWaterContent(rain), 1e-18);
}

} // namespace
