#include "experiment/BestSpeed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

using experiment::MinimumPlace;

// An ellipse's water against speed under a tail wind, up to a constant: least at
// s + a^2 u^2 / (c^2 s) = 2.3893 m/s for a = 0.125, c = 0.85, u = 6, s = 2.
double EllipseCurve(double v)
{
    const double a = 0.125;
    const double c = 0.85;
    const double u = 6.0;
    const double s = 2.0;
    return std::sqrt(a * a * u * u + c * c * (v - s) * (v - s)) / v;
}
const double kEllipseBest = 2.0 + 0.125 * 0.125 * 36.0 / (0.85 * 0.85 * 2.0);

// An upright box's: h |v - s| + w u over v, with its kink at the wind's speed.
double BoxCurve(double v, double wind)
{
    return (1.7 * std::abs(v - wind) + 0.25 * 6.0) / v;
}

TEST(BestSpeed, LowestOfTheCurveInsideTheRangeOrAtAnEnd)
{
    const experiment::CurveLowest ellipse = experiment::LocateLowest(EllipseCurve, 0.5, 10.0);
    EXPECT_EQ(ellipse.place, MinimumPlace::Inside);
    EXPECT_NEAR(ellipse.speed, kEllipseBest, 1e-6);
    // At a kink: a tail wind of 3 m/s stronger than w u / h.
    const auto kinked = [](double v) { return BoxCurve(v, 3.0); };
    const experiment::CurveLowest box = experiment::LocateLowest(kinked, 0.5, 10.0);
    EXPECT_EQ(box.place, MinimumPlace::Inside);
    EXPECT_NEAR(box.speed, 3.0, 1e-6);
    // Still air: the faster the drier, to the end of any range.
    const auto still = [](double v) { return BoxCurve(v, 0.0); };
    const experiment::CurveLowest fast = experiment::LocateLowest(still, 1.0, 6.0);
    EXPECT_EQ(fast.place, MinimumPlace::AtHighEnd);
    EXPECT_EQ(fast.speed, 6.0);
    // A range above the ellipse's best: the driest lies below its low end.
    const experiment::CurveLowest slow = experiment::LocateLowest(EllipseCurve, 4.0, 8.0);
    EXPECT_EQ(slow.place, MinimumPlace::AtLowEnd);
    EXPECT_EQ(slow.speed, 4.0);
}

TEST(BestSpeed, BracketHoldsTheLowestWhereTheCurveStaysWithinItsRise)
{
    const experiment::CurveLowest lowest = experiment::LocateLowest(EllipseCurve, 0.5, 10.0);
    const std::vector<double> speeds = experiment::BracketSpeeds(EllipseCurve, lowest, 0.5, 10.0, 9, 0.03);
    ASSERT_EQ(speeds.size(), 9u);
    EXPECT_LT(speeds.front(), lowest.speed);
    EXPECT_GT(speeds.back(), lowest.speed);
    EXPECT_NEAR(EllipseCurve(speeds.front()), 1.03 * lowest.value, 1e-9);
    EXPECT_NEAR(EllipseCurve(speeds.back()), 1.03 * lowest.value, 1e-9);
    for (std::size_t i = 1; i < speeds.size(); ++i)
        EXPECT_NEAR(speeds[i] - speeds[i - 1], speeds[1] - speeds[0], 1e-12);
    // At the high end: from the end inwards.
    const auto still = [](double v) { return BoxCurve(v, 0.0); };
    const experiment::CurveLowest end = experiment::LocateLowest(still, 1.0, 10.0);
    const std::vector<double> inwards = experiment::BracketSpeeds(still, end, 1.0, 10.0, 5, 0.03);
    EXPECT_EQ(inwards.back(), 10.0);
    EXPECT_NEAR(still(inwards.front()), 1.03 * end.value, 1e-9);
}

TEST(BestSpeed, PairedDifferenceByHandAndWhicheverSpeedComesFirst)
{
    const std::vector<double> fast{10.0, 12.0, 11.0};
    const std::vector<double> slow{11.0, 13.5, 12.1};
    const experiment::SpeedDifference d = experiment::ComparePaired(2.0, slow, 5.0, fast);
    // Differences -1, -1.5, -1.1: mean -1.2, sd sqrt(0.07), t(2) = 4.3027.
    const double half = 4.302652730 * std::sqrt(0.07 / 3.0);
    EXPECT_DOUBLE_EQ(d.faster, 5.0);
    EXPECT_DOUBLE_EQ(d.slower, 2.0);
    EXPECT_NEAR(d.mean, -1.2, 1e-12);
    EXPECT_NEAR(d.low95, -1.2 - half, 1e-9);
    EXPECT_NEAR(d.high95, -1.2 + half, 1e-9);
    EXPECT_NEAR(d.fasterMean, 11.0, 1e-12);
    EXPECT_NEAR(d.slowerMean, 12.2, 1e-12);
    EXPECT_TRUE(d.FasterDrier());
    EXPECT_FALSE(d.SlowerDrier());
    const experiment::SpeedDifference swapped = experiment::ComparePaired(5.0, fast, 2.0, slow);
    EXPECT_DOUBLE_EQ(swapped.mean, d.mean);
    EXPECT_DOUBLE_EQ(swapped.high95, d.high95);
    EXPECT_THROW(experiment::ComparePaired(2.0, slow, 5.0, {1.0, 2.0}), std::invalid_argument);
    EXPECT_THROW(experiment::ComparePaired(2.0, slow, 2.0, fast), std::invalid_argument);
}

// Each seed's rain wets every speed alike by a share of its own (sd 5 %): unpaired, that
// would swamp a 1 % difference; paired on the seeds it cancels.
TEST(BestSpeed, CommonSeedsCancelOutOfTheDifference)
{
    std::mt19937_64 random(7);
    std::normal_distribution<double> normal;
    std::vector<double> slow;
    std::vector<double> fast;
    for (int j = 0; j < 10; ++j) {
        const double seedShare = 1.0 + 0.05 * normal(random);
        slow.push_back(100.0 * seedShare + 0.1 * normal(random));
        fast.push_back(99.0 * seedShare + 0.1 * normal(random));
    }
    const experiment::SpeedDifference d = experiment::ComparePaired(3.0, slow, 4.0, fast);
    EXPECT_TRUE(d.FasterDrier());
    EXPECT_NEAR(d.mean, -1.0, 0.3);
}

// Crossings made up from a curve whose lowest lies 0.1 m/s faster than the theory's:
// each seed a share of its own at every speed and a noise of its own at each. The
// estimate finds the true lowest and its interval holds it about 95 times in 100.
TEST(BestSpeed, CrossingsFindTheirOwnLowestAndItsIntervalCoversIt)
{
    const experiment::CurveLowest theory = experiment::LocateLowest(EllipseCurve, 0.5, 10.0);
    const std::vector<double> speeds = experiment::BracketSpeeds(EllipseCurve, theory, 0.5, 10.0);
    const double shift = 0.1;
    const double truth = kEllipseBest + shift;
    std::mt19937_64 random(11);
    std::normal_distribution<double> normal;
    int covered = 0;
    double widest = 0.0;
    double errors = 0.0;
    const int datasets = 100;
    for (int k = 0; k < datasets; ++k) {
        experiment::CommonSeedCrossings crossings;
        crossings.speeds = speeds;
        crossings.water.assign(speeds.size(), {});
        for (int j = 0; j < 20; ++j) {
            const double seedShare = 1.0 + 0.02 * normal(random);
            for (std::size_t i = 0; i < speeds.size(); ++i)
                crossings.water[i].push_back(100.0 * EllipseCurve(speeds[i] - shift) * seedShare *
                                             (1.0 + 0.003 * normal(random)));
        }
        const experiment::BestSpeed best = experiment::EstimateBestSpeed(EllipseCurve, theory, crossings,
                                                                         static_cast<std::uint64_t>(k + 1));
        covered += best.low95 <= truth && truth <= best.high95 ? 1 : 0;
        widest = std::max(widest, best.high95 - best.low95);
        errors += std::abs(best.speed - truth);
        EXPECT_LE(best.low95, best.speed);
        EXPECT_GE(best.high95, best.speed);
    }
    EXPECT_GE(covered, 88);
    EXPECT_LE(covered, 100);
    EXPECT_LT(errors / datasets, 0.03);
    EXPECT_LT(widest, 0.25);
}

// The same crossings give the same answer, and the theory's own curve is confirmed.
TEST(BestSpeed, EstimateIsRepeatableAndConfirmsAnExactCurve)
{
    const experiment::CurveLowest theory = experiment::LocateLowest(EllipseCurve, 0.5, 10.0);
    experiment::CommonSeedCrossings crossings;
    crossings.speeds = experiment::BracketSpeeds(EllipseCurve, theory, 0.5, 10.0);
    std::mt19937_64 random(3);
    std::normal_distribution<double> normal;
    crossings.water.assign(crossings.speeds.size(), {});
    for (int j = 0; j < 10; ++j)
        for (std::size_t i = 0; i < crossings.speeds.size(); ++i)
            crossings.water[i].push_back(EllipseCurve(crossings.speeds[i]) * (1.0 + 0.002 * normal(random)));
    const experiment::BestSpeed once = experiment::EstimateBestSpeed(EllipseCurve, theory, crossings);
    const experiment::BestSpeed again = experiment::EstimateBestSpeed(EllipseCurve, theory, crossings);
    EXPECT_EQ(once.speed, again.speed);
    EXPECT_EQ(once.low95, again.low95);
    EXPECT_EQ(once.high95, again.high95);
    EXPECT_TRUE(once.Confirmed());
    EXPECT_NEAR(once.speed, kEllipseBest, 0.05);
    crossings.water.pop_back();
    EXPECT_THROW(experiment::EstimateBestSpeed(EllipseCurve, theory, crossings), std::invalid_argument);
}

// At an end the crossings show the curve still falling there: the end is drier than the
// bracket's other side beyond doubt.
TEST(BestSpeed, AtAnEndTheCrossingsShowTheWaterStillFalling)
{
    const auto still = [](double v) { return BoxCurve(v, 0.0); };
    const experiment::CurveLowest end = experiment::LocateLowest(still, 1.0, 6.0);
    experiment::CommonSeedCrossings crossings;
    crossings.speeds = experiment::BracketSpeeds(still, end, 1.0, 6.0);
    std::mt19937_64 random(5);
    std::normal_distribution<double> normal;
    crossings.water.assign(crossings.speeds.size(), {});
    for (int j = 0; j < 10; ++j) {
        const double seedShare = 1.0 + 0.03 * normal(random);
        for (std::size_t i = 0; i < crossings.speeds.size(); ++i)
            crossings.water[i].push_back(50.0 * still(crossings.speeds[i]) * seedShare * (1.0 + 0.002 * normal(random)));
    }
    const experiment::BestSpeed best = experiment::EstimateBestSpeed(still, end, crossings);
    EXPECT_EQ(best.theory.place, MinimumPlace::AtHighEnd);
    EXPECT_EQ(best.towardsEnd.faster, 6.0);
    EXPECT_TRUE(best.towardsEnd.FasterDrier());
}

} // namespace
