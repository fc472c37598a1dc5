#include "BestSpeed.h"

#include "PointSummary.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>

namespace experiment {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kScanIntervals = 400;
constexpr int kGoldenSteps = 100;
constexpr int kShiftSteps = 400;
constexpr int kResamplings = 2000;

double GoldenLowest(const std::function<double(double)>& curve, double a, double b)
{
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    double c = b - ratio * (b - a);
    double d = a + ratio * (b - a);
    double fc = curve(c);
    double fd = curve(d);
    for (int i = 0; i < kGoldenSteps && b - a > 0.0; ++i) {
        if (fc <= fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - ratio * (b - a);
            fc = curve(c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + ratio * (b - a);
            fd = curve(d);
        }
    }
    return (a + b) / 2.0;
}

// Where a monotone stretch of the curve between `inner` (below target) and `outer`
// (above it) crosses the target.
double Crossing(const std::function<double(double)>& curve, double inner, double outer, double target)
{
    for (int i = 0; i < kGoldenSteps; ++i) {
        const double middle = (inner + outer) / 2.0;
        if (curve(middle) <= target)
            inner = middle;
        else
            outer = middle;
    }
    return inner;
}

std::vector<double> MeansOver(const CommonSeedCrossings& crossings, const std::vector<std::size_t>& seeds)
{
    std::vector<double> means(crossings.speeds.size(), 0.0);
    for (std::size_t i = 0; i < means.size(); ++i) {
        for (std::size_t seed : seeds)
            means[i] += crossings.water[i][seed];
        means[i] /= static_cast<double>(seeds.size());
    }
    return means;
}

// The curve's values at every speed moved by every shift, shifts[g] and values[g][i].
struct ShiftedCurve {
    std::vector<double> shifts;
    std::vector<std::vector<double>> values;
};

ShiftedCurve ShiftCurve(const std::function<double(double)>& curve, const std::vector<double>& speeds)
{
    const auto [lowest, highest] = std::minmax_element(speeds.begin(), speeds.end());
    // Shifts of up to half the stretch either way, never so far that a speed turns zero.
    const double reach = std::min((*highest - *lowest) / 2.0, 0.99 * *lowest);
    ShiftedCurve shifted;
    for (int g = 0; g <= kShiftSteps; ++g) {
        const double shift = -reach + 2.0 * reach * g / kShiftSteps;
        shifted.shifts.push_back(shift);
        std::vector<double> row;
        for (double speed : speeds)
            row.push_back(curve(speed - shift));
        shifted.values.push_back(std::move(row));
    }
    return shifted;
}

// The shift whose scaled curve fits the means best by least squares.
double BestShift(const ShiftedCurve& shifted, const std::vector<double>& means)
{
    double best = 0.0;
    double bestResidual = INFINITY;
    for (std::size_t g = 0; g < shifted.shifts.size(); ++g) {
        const std::vector<double>& f = shifted.values[g];
        double mf = 0.0;
        double ff = 0.0;
        for (std::size_t i = 0; i < f.size(); ++i) {
            mf += means[i] * f[i];
            ff += f[i] * f[i];
        }
        const double scale = ff > 0.0 ? mf / ff : 0.0;
        double residual = 0.0;
        for (std::size_t i = 0; i < f.size(); ++i)
            residual += (means[i] - scale * f[i]) * (means[i] - scale * f[i]);
        if (residual < bestResidual) {
            bestResidual = residual;
            best = shifted.shifts[g];
        }
    }
    return best;
}

} // namespace

CurveLowest LocateLowest(const std::function<double(double)>& curve, double low, double high)
{
    const auto at = [low, high](int i) { return low + (high - low) * i / kScanIntervals; };
    int best = 0;
    double bestValue = curve(low);
    for (int i = 1; i <= kScanIntervals; ++i) {
        const double value = curve(at(i));
        if (value < bestValue) {
            best = i;
            bestValue = value;
        }
    }
    double speed = GoldenLowest(curve, at(std::max(best - 1, 0)), at(std::min(best + 1, kScanIntervals)));
    if (curve(speed) > bestValue)
        speed = at(best); // the sample itself, where the curve is flat to rounding there
    CurveLowest lowest{speed, curve(speed), MinimumPlace::Inside};
    const double nearEnd = 1e-6 * (high - low);
    if (speed - low <= nearEnd)
        lowest = CurveLowest{low, curve(low), MinimumPlace::AtLowEnd};
    else if (high - speed <= nearEnd)
        lowest = CurveLowest{high, curve(high), MinimumPlace::AtHighEnd};
    return lowest;
}

std::vector<double> BracketSpeeds(const std::function<double(double)>& curve, const CurveLowest& lowest,
                                  double low, double high, std::size_t count, double rise)
{
    const double target = lowest.value + rise * std::abs(lowest.value);
    double left = low;
    double right = high;
    if (lowest.place != MinimumPlace::AtLowEnd && curve(low) > target)
        left = Crossing(curve, lowest.speed, low, target);
    if (lowest.place != MinimumPlace::AtHighEnd && curve(high) > target)
        right = Crossing(curve, lowest.speed, high, target);
    if (lowest.place == MinimumPlace::AtLowEnd)
        left = low;
    if (lowest.place == MinimumPlace::AtHighEnd)
        right = high;
    std::vector<double> speeds;
    for (std::size_t i = 0; i < count; ++i)
        speeds.push_back(count == 1 ? lowest.speed
                                    : left + (right - left) * static_cast<double>(i) / static_cast<double>(count - 1));
    return speeds;
}

SpeedDifference ComparePaired(double firstSpeed, const std::vector<double>& first, double secondSpeed,
                              const std::vector<double>& second)
{
    if (first.size() != second.size())
        throw std::invalid_argument("the two speeds need the same seeds");
    if (firstSpeed == secondSpeed)
        throw std::invalid_argument("the two speeds are the same");
    const bool firstFaster = firstSpeed > secondSpeed;
    const std::vector<double>& faster = firstFaster ? first : second;
    const std::vector<double>& slower = firstFaster ? second : first;
    SpeedDifference difference;
    difference.faster = firstFaster ? firstSpeed : secondSpeed;
    difference.slower = firstFaster ? secondSpeed : firstSpeed;
    difference.pairs = first.size();
    const double n = static_cast<double>(first.size());
    for (std::size_t j = 0; j < first.size(); ++j) {
        difference.fasterMean += faster[j] / n;
        difference.slowerMean += slower[j] / n;
        difference.mean += (faster[j] - slower[j]) / n;
    }
    difference.low95 = kNaN;
    difference.high95 = kNaN;
    if (first.size() < 2)
        return difference;
    double squares = 0.0;
    for (std::size_t j = 0; j < first.size(); ++j) {
        const double deviation = faster[j] - slower[j] - difference.mean;
        squares += deviation * deviation;
    }
    const double half = StudentT975(first.size() - 1) * std::sqrt(squares / (n - 1.0) / n);
    difference.low95 = difference.mean - half;
    difference.high95 = difference.mean + half;
    return difference;
}

BestSpeed EstimateBestSpeed(const std::function<double(double)>& curve, const CurveLowest& theory,
                            const CommonSeedCrossings& crossings, std::uint64_t resampleSeed)
{
    const std::size_t speeds = crossings.speeds.size();
    if (speeds < 2 || crossings.water.size() != speeds)
        throw std::invalid_argument("the best speed needs crossings at two speeds or more");
    const std::size_t seeds = crossings.water.front().size();
    for (const auto& row : crossings.water)
        if (row.size() != seeds || seeds < 2)
            throw std::invalid_argument("the best speed needs two seeds or more, the same at every speed");

    BestSpeed best;
    best.theory = theory;
    const ShiftedCurve shifted = ShiftCurve(curve, crossings.speeds);
    std::vector<std::size_t> all(seeds);
    for (std::size_t j = 0; j < seeds; ++j)
        all[j] = j;
    best.speed = theory.speed + BestShift(shifted, MeansOver(crossings, all));

    // mt19937_64's output is the same everywhere; the modulo's bias is below 1e-17.
    std::mt19937_64 generator(resampleSeed);
    std::vector<double> estimates;
    estimates.reserve(kResamplings);
    std::vector<std::size_t> drawn(seeds);
    for (int r = 0; r < kResamplings; ++r) {
        for (std::size_t& seed : drawn)
            seed = static_cast<std::size_t>(generator() % seeds);
        estimates.push_back(theory.speed + BestShift(shifted, MeansOver(crossings, drawn)));
    }
    std::sort(estimates.begin(), estimates.end());
    // The shifts are tried on a grid: the interval is never narrower than its step.
    const double grid = shifted.shifts.size() > 1 ? shifted.shifts[1] - shifted.shifts[0] : 0.0;
    best.low95 = estimates[static_cast<std::size_t>(0.025 * kResamplings)] - grid;
    best.high95 = estimates[static_cast<std::size_t>(0.975 * kResamplings) - 1] + grid;

    // From the end the theory names to the bracket's other end.
    const auto [slowest, fastest] = std::minmax_element(crossings.speeds.begin(), crossings.speeds.end());
    const std::size_t lowIndex = static_cast<std::size_t>(slowest - crossings.speeds.begin());
    const std::size_t highIndex = static_cast<std::size_t>(fastest - crossings.speeds.begin());
    best.towardsEnd = ComparePaired(crossings.speeds[lowIndex], crossings.water[lowIndex],
                                    crossings.speeds[highIndex], crossings.water[highIndex]);
    return best;
}

} // namespace experiment
