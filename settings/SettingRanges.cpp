#include "settings/SettingRanges.h"

#include "settings/FormatNumber.h"

#include "experiment/SweepPlan.h" // PersonSizeFor

#include <algorithm>
#include <cmath>
#include <string>

namespace sweep {
namespace {

struct Range {
    const char* option;
    double least;
    double most;
    const char* why;
};

std::optional<Range> RangeOf(experiment::Setting setting)
{
    switch (setting) {
    case experiment::Setting::PersonSpeed:
        return Range{"--speed", kLeastPersonSpeed, kMostPersonSpeed, "a shuffle to beyond the fastest sprint, 12.4 m/s"};
    case experiment::Setting::RainSpeed:
        return Range{"--rain-speed", kLeastRainSpeed, kMostRainSpeed,
                     "drizzle falls at about 2 m/s, the largest raindrops at 9, hail at up to some 40"};
    case experiment::Setting::Wind:
        return Range{"--wind", -experiment::kMostWind, experiment::kMostWind, "the strongest gust measured was 113 m/s"};
    default:
        return std::nullopt;
    }
}

constexpr double kPersonHeightM = 1.7;
constexpr double kFieldWidthM = 10.0;

double Largest(const ValueList& list)
{
    double most = 0.0;
    for (const double value : list.values)
        most = std::max(most, std::abs(value));
    return most;
}

} // namespace

std::optional<experiment::Refusal> CheckSpeedRange(experiment::Setting setting, double value)
{
    const std::optional<Range> range = RangeOf(setting);
    if (!range || (value >= range->least && value <= range->most))
        return std::nullopt;
    return experiment::Refusal{setting, std::string(range->option) + ": " + FormatNumber(value) +
                                            " m/s is outside " + FormatNumber(range->least) + " to " +
                                            FormatNumber(range->most) + " m/s (" + range->why + ")"};
}

std::optional<experiment::Refusal> CheckSpeedRanges(const SweepSettings& settings)
{
    // The physical mode's rain falls at its drops' own speeds: it has no rain speed to check.
    static const ValueList kNone;
    const std::pair<experiment::Setting, const ValueList*> lists[] = {
        {experiment::Setting::PersonSpeed, &settings.speed},
        {experiment::Setting::RainSpeed, settings.water ? &kNone : &settings.rainSpeed},
        {experiment::Setting::Wind, &settings.wind}};
    for (const auto& [setting, list] : lists) {
        for (const double value : list->values) {
            if (std::optional<experiment::Refusal> refusal = CheckSpeedRange(setting, value))
                return refusal;
        }
    }
    return std::nullopt;
}

std::optional<experiment::Refusal> CheckRanges(const SweepSettings& settings)
{
    if (std::optional<experiment::Refusal> refusal = CheckSpeedRanges(settings))
        return refusal;
    // The physical mode tests every drop's straight path against the body, however long
    // the step: nothing can be jumped over, and the water's expectation is the same at
    // 1 ms and at 1000 ms. Only the pixel mode's steps have a longest that fits.
    if (settings.water)
        return std::nullopt;
    const double step = settings.stepMs / 1000.0; // s
    const double fastest = Largest(settings.speed);
    for (const double widthPx : settings.width.values) {
        const int width = static_cast<int>(widthPx);
        const double personWidthM = experiment::PersonSizeFor(width).widthPx * kFieldWidthM / width;
        if (personWidthM > 0 && fastest * step > personWidthM) {
            const int most = static_cast<int>(std::floor(personWidthM / fastest * 1000.0));
            return experiment::Refusal{
                experiment::Setting::PersonSpeed,
                "--step-ms: a step of " + std::to_string(settings.stepMs) + " ms moves a person at " +
                    FormatNumber(fastest) + " m/s " + FormatNumber(fastest * step) +
                    " m, more than the body's width at view width " + std::to_string(width) + " (" +
                    FormatNumber(std::round(personWidthM * 100) / 100) +
                    " m), and would jump the drops it walks into; at that speed use at most " +
                    std::to_string(std::max(most, 1)) + " ms"};
        }
    }
    const double fall = Largest(settings.rainSpeed) + Largest(settings.wind);
    if (fall * step > kPersonHeightM) {
        const int most = static_cast<int>(std::floor(kPersonHeightM / fall * 1000.0));
        return experiment::Refusal{experiment::Setting::RainSpeed,
                                   "--step-ms: in a step of " + std::to_string(settings.stepMs) + " ms the rain moves " +
                                       FormatNumber(fall * step) + " m, more than the person is tall (1.7 m), and " +
                                       "would pass through the body unseen; use at most " +
                                       std::to_string(std::max(most, 1)) + " ms"};
    }
    return std::nullopt;
}

} // namespace sweep
