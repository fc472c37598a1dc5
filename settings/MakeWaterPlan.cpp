#include "settings/MakeWaterPlan.h"

#include "crossingcsv/CrossingCsv.h" // FormatNumber

#include <charconv>

namespace sweep {
namespace {

using experiment::Setting;

// Points one sweep may have; a product of lists beyond it is refused before anything is
// made of it.
constexpr std::size_t kMaxPoints = 1'000'000;

std::string WholeNumber(double value)
{
    char buffer[64];
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : FormatNumber(value);
}

std::string Describe(const experiment::WaterPoint& point)
{
    return "speed " + FormatNumber(point.personSpeed) + " m/s, rain " + FormatNumber(point.rainRate) +
           " mm/h, wind " + FormatNumber(point.windSpeed) + " m/s, cross wind " + FormatNumber(point.crossWind) +
           " m/s";
}

} // namespace

experiment::WaterPlan MakeWaterPlan(const SweepSettings& settings)
{
    const WaterSettings& water = *settings.water;
    long double count = 1;
    for (const std::size_t n : {settings.speed.values.size(), settings.wind.values.size(),
                                water.crossWind.values.size(), water.rainRate.values.size()})
        count *= static_cast<long double>(n);
    if (count > static_cast<long double>(kMaxPoints))
        throw RefusedSetting(Setting::PointCount, "the lists make " + WholeNumber(static_cast<double>(count)) +
                                                      " points; at most " + std::to_string(kMaxPoints) +
                                                      " can be swept at once");
    experiment::WaterPlan plan;
    plan.repeats = settings.repeats;
    plan.baseSeed = settings.seed;
    plan.stepMs = settings.stepMs;
    plan.dropsPerM2 = water.density;
    for (const double rate : water.rainRate.values)
        for (const double cross : water.crossWind.values)
            for (const double wind : settings.wind.values)
                for (const double speed : settings.speed.values) {
                    experiment::WaterPoint point;
                    point.personSpeed = speed;
                    point.rainRate = rate;
                    point.dropDiameter = water.dropDiameter;
                    point.body = water.body;
                    point.distance = water.distance;
                    point.windSpeed = wind;
                    point.crossWind = cross;
                    point.shape = water.shape;
                    point.lean = water.lean;
                    point.umbrellaRadius = water.umbrellaRadius;
                    point.umbrellaHeight = water.umbrellaHeight;
                    point.body3d = water.body3d;
                    plan.points.push_back(point);
                }
    for (const experiment::WaterPoint& point : plan.points) {
        if (const std::optional<experiment::Refusal> problem = experiment::CheckWaterPoint(point))
            throw RefusedSetting(problem->setting, Describe(point) + ": " + problem->reason);
    }
    if (const std::optional<experiment::Refusal> problem = experiment::CheckWaterPlan(plan))
        throw RefusedSetting(problem->setting, problem->reason);
    return plan;
}

} // namespace sweep
