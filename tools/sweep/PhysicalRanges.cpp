#include "tools/sweep/PhysicalRanges.h"

#include "crossingcsv/CrossingCsv.h" // FormatNumber
#include "experiment/SweepPlan.h"
#include "tools/sweep/SweepOptions.h"

#include <algorithm>
#include <cmath>

namespace sweep {
namespace {

constexpr double kPersonHeightM = 1.7;
constexpr double kFieldWidthM = 10.0;

void CheckWithin(const char* option, const ValueList& list, double least, double most, const char* why)
{
    for (const double value : list.values) {
        if (value >= least && value <= most)
            continue;
        throw UsageError(std::string(option) + ": " + FormatNumber(value) + " m/s is outside " + FormatNumber(least) +
                         " to " + FormatNumber(most) + " m/s (" + why + ")");
    }
}

double Largest(const ValueList& list)
{
    double most = 0.0;
    for (const double value : list.values)
        most = std::max(most, std::abs(value));
    return most;
}

} // namespace

void CheckPhysicalRanges(const SweepSettings& settings)
{
    CheckWithin("--speed", settings.speed, kLeastPersonSpeed, kMostPersonSpeed,
                "a shuffle to beyond the fastest sprint, 12.4 m/s");
    CheckWithin("--rain-speed", settings.rainSpeed, kLeastRainSpeed, kMostRainSpeed,
                "drizzle falls at about 2 m/s, the largest raindrops at 9, hail at up to some 40");
    CheckWithin("--wind", settings.wind, -kMostWind, kMostWind, "the strongest gust measured was 113 m/s");
    // The physical mode tests every drop's straight path against the body, however long
    // the step: nothing can be jumped over, and the water's expectation is the same at
    // 1 ms and at 1000 ms. Only the pixel mode's steps have a longest that fits.
    if (settings.water)
        return;
    const double step = settings.stepMs / 1000.0; // s
    const double fastest = Largest(settings.speed);
    for (const double widthPx : settings.width.values) {
        const int width = static_cast<int>(widthPx);
        const double personWidthM = experiment::PersonSizeFor(width).widthPx * kFieldWidthM / width;
        if (personWidthM > 0 && fastest * step > personWidthM) {
            const int most = static_cast<int>(std::floor(personWidthM / fastest * 1000.0));
            throw UsageError("--step-ms: a step of " + std::to_string(settings.stepMs) + " ms moves a person at " +
                             FormatNumber(fastest) + " m/s " + FormatNumber(fastest * step) +
                             " m, more than the body's width at view width " + std::to_string(width) + " (" +
                             FormatNumber(std::round(personWidthM * 100) / 100) +
                             " m), and would jump the drops it walks into; at that speed use at most " +
                             std::to_string(std::max(most, 1)) + " ms");
        }
    }
    const double fall = Largest(settings.rainSpeed) + Largest(settings.wind);
    if (fall * step > kPersonHeightM) {
        const int most = static_cast<int>(std::floor(kPersonHeightM / fall * 1000.0));
        throw UsageError("--step-ms: in a step of " + std::to_string(settings.stepMs) + " ms the rain moves " +
                         FormatNumber(fall * step) + " m, more than the person is tall (1.7 m), and would pass " +
                         "through the body unseen; use at most " + std::to_string(std::max(most, 1)) + " ms");
    }
}

} // namespace sweep
