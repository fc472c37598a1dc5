#include "settings/MakePlan.h"

#include "settings/FormatNumber.h"
#include "settings/SettingTables.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace sweep {
namespace {

using experiment::Setting;

// Points one sweep may have; a product of lists beyond it is refused before anything is
// made of it.
constexpr std::size_t kMaxPoints = 1'000'000;

std::string Describe(const experiment::PointSettings& point)
{
    return "speed " + FormatNumber(point.personSpeed) + " m/s, rain " + FormatNumber(point.rainSpeed) +
           " m/s, wind " + FormatNumber(point.windSpeed) + " m/s, amount " + std::to_string(point.rainAmount) +
           ", view " + std::to_string(point.width) + " x " + std::to_string(point.height) +
           (experiment::IsShaped(point) ? ", " + std::string(experiment::ShapeName(point.shape)) +
                                              (point.lean != 0.0 ? " leaning " + FormatNumber(point.lean) + " deg" : "")
                                        : std::string());
}

std::string Describe(const experiment::WaterPoint& point)
{
    return "speed " + FormatNumber(point.personSpeed) + " m/s, rain " + FormatNumber(point.rainRate) +
           " mm/h, wind " + FormatNumber(point.windSpeed) + " m/s, cross wind " + FormatNumber(point.crossWind) +
           " m/s";
}

std::string WholeNumber(double value)
{
    char buffer[64];
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : FormatNumber(value);
}

// The points the lists make together, refused beyond kMaxPoints before anything is made.
void CheckPointCount(const std::vector<std::size_t>& lengths)
{
    long double points = 1;
    for (const std::size_t count : lengths)
        points *= static_cast<long double>(count);
    if (points > static_cast<long double>(kMaxPoints))
        throw RefusedSetting(Setting::PointCount, "the lists make " + WholeNumber(static_cast<double>(points)) +
                                                      " points; at most " + std::to_string(kMaxPoints) +
                                                      " can be swept at once");
}

// The next combination of one index into each list, the last varying fastest; false
// after the last.
bool NextCombination(std::vector<std::size_t>& at, const std::vector<std::size_t>& lengths)
{
    for (std::size_t axis = at.size(); axis > 0; --axis) {
        if (++at[axis - 1] < lengths[axis - 1])
            return true;
        at[axis - 1] = 0;
    }
    return false;
}

// Every point as the engine checks it (naming the point), then the plan as a whole.
template <class Plan, class CheckOne, class CheckAll>
void CheckEveryPoint(const Plan& plan, const CheckOne& checkPoint, const CheckAll& checkPlan)
{
    for (const auto& point : plan.points) {
        if (const std::optional<experiment::Refusal> problem = checkPoint(point))
            throw RefusedSetting(problem->setting, Describe(point) + ": " + problem->reason);
    }
    if (const std::optional<experiment::Refusal> problem = checkPlan(plan))
        throw RefusedSetting(problem->setting, problem->reason);
}

// Every combination of the mode's lists, each point with what the mode's rows set in it,
// the plan's counts from the settings; refused beyond kMaxPoints before anything is made.
template <class Plan, class Point>
Plan GridPlan(const ModeSettings<Point>& mode, const SweepSettings& settings)
{
    std::vector<const ValueList*> lists;
    std::vector<std::size_t> lengths;
    for (const PlanAxis<Point>& axis : mode.axes) {
        lists.push_back(axis.values(settings));
        lengths.push_back(lists.back() ? lists.back()->values.size() : 1);
    }
    CheckPointCount(lengths);
    Plan plan;
    plan.repeats = settings.repeats;
    plan.baseSeed = settings.seed;
    plan.stepMs = settings.stepMs;
    Point common;
    EnterRows(mode, settings, common);
    std::vector<std::size_t> at(lengths.size(), 0);
    const bool none = std::find(lengths.begin(), lengths.end(), std::size_t{0}) != lengths.end();
    for (bool more = !none; more; more = NextCombination(at, lengths)) {
        Point point = common;
        for (std::size_t i = 0; i < lists.size(); ++i) {
            if (lists[i])
                mode.axes[i].set(point, lists[i]->values[at[i]]);
        }
        plan.points.push_back(point);
    }
    return plan;
}

} // namespace

experiment::SweepPlan MakePlan(const SweepSettings& settings)
{
    CheckRows(PixelSettings(), settings);
    experiment::SweepPlan plan = GridPlan<experiment::SweepPlan>(PixelSettings(), settings);
    CheckEveryPoint(
        plan, [&plan](const experiment::PointSettings& point) { return experiment::CheckPoint(point, plan.stepMs); },
        [](const experiment::SweepPlan& all) { return experiment::CheckPlan(all); });
    return plan;
}

experiment::WaterPlan MakeWaterPlan(const SweepSettings& settings)
{
    CheckRows(PhysicalSettings(), settings);
    experiment::WaterPlan plan = GridPlan<experiment::WaterPlan>(PhysicalSettings(), settings);
    plan.dropsPerM2 = settings.water->density.value;
    CheckEveryPoint(
        plan, [](const experiment::WaterPoint& point) { return experiment::CheckWaterPoint(point); },
        [](const experiment::WaterPlan& all) { return experiment::CheckWaterPlan(all); });
    return plan;
}

} // namespace sweep
