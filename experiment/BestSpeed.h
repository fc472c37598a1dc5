#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace experiment {

// The speed of least water (or hits), found as a person would trust it: first on the
// theory's curve, then confirmed and bracketed with simulated crossings that share their
// seeds across speeds (so that the rain each seed makes cancels out of the comparisons).

// Where a curve's lowest point lies in a range of speeds.
enum class MinimumPlace {
    Inside,
    AtLowEnd,  // the curve still falls towards the range's lowest speed: the driest lies there or below
    AtHighEnd, // ... towards its highest: there or beyond
};

struct CurveLowest {
    double speed = 0.0; // m/s
    double value = 0.0;
    MinimumPlace place = MinimumPlace::Inside;
};

// The lowest point of `curve` on [low, high] (low < high, the curve finite there): a
// scan of 400 intervals, then golden sections in the two around the lowest sample. It
// finds the lowest of any curve whose dips are wider than a four-hundredth of the range.
CurveLowest LocateLowest(const std::function<double(double)>& curve, double low, double high);

// The speeds at which to confirm a lowest point with crossings: `count` speeds evenly
// over the stretch of [low, high] around it where the curve stays within `rise` (a share)
// of its lowest value; from the end inwards when the lowest is at an end.
std::vector<double> BracketSpeeds(const std::function<double(double)>& curve, const CurveLowest& lowest,
                                  double low, double high, std::size_t count = 9, double rise = 0.03);

// Crossings on common seeds: water[i][j] at speeds[i] on seed j (every speed the same
// seeds, in the same order).
struct CommonSeedCrossings {
    std::vector<double> speeds;
    std::vector<std::vector<double>> water;
};

// The difference between two speeds' water on common seeds, faster minus slower.
struct SpeedDifference {
    double slower = 0.0; // m/s
    double faster = 0.0;
    double slowerMean = 0.0;
    double fasterMean = 0.0;
    double mean = 0.0;   // faster - slower
    double low95 = 0.0;  // Student's t over the pairs; NaN below two pairs
    double high95 = 0.0;
    std::size_t pairs = 0;
    // The whole interval below zero: the faster speed is drier beyond doubt.
    bool FasterDrier() const { return high95 < 0.0; }
    // The whole interval above zero: the slower speed is drier beyond doubt.
    bool SlowerDrier() const { return low95 > 0.0; }
};

// `first` and `second` are one seed each, in the same seed order. Throws
// std::invalid_argument when their lengths differ or the speeds are equal.
SpeedDifference ComparePaired(double firstSpeed, const std::vector<double>& first, double secondSpeed,
                              const std::vector<double>& second);

struct BestSpeed {
    CurveLowest theory;
    // The crossings' estimate and its 95 % interval, m/s: the theory's curve moved along
    // the speed axis and scaled to fit the crossings' means best (least squares), its
    // lowest point; the interval from 2000 resamplings of the seeds (percentiles 2.5 and
    // 97.5), each resampling moving the whole set of speeds' results of a seed together,
    // widened by the step of the shifts tried (a 400th of the stretch the speeds span).
    double speed = 0.0;
    double low95 = 0.0;
    double high95 = 0.0;
    // At an end: the end against the bracket's other end, on the same seeds, showing that
    // the curve still falls towards the end (meaningful only when theory.place is an end).
    SpeedDifference towardsEnd;

    // The theory's lowest point lies inside the crossings' interval.
    bool Confirmed() const { return theory.speed >= low95 && theory.speed <= high95; }
};

// The best speed from the theory's curve and crossings at (typically) BracketSpeeds.
// Resampling uses its own generator seeded by `resampleSeed`, so the result is the same
// on every run. Throws std::invalid_argument below two speeds or two seeds.
BestSpeed EstimateBestSpeed(const std::function<double(double)>& curve, const CurveLowest& theory,
                            const CommonSeedCrossings& crossings, std::uint64_t resampleSeed = 1);

} // namespace experiment
