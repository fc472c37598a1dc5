#include "tools/sweep/TableModes.h"

#include "bodies/Body3D.h"
#include "bodies/ShapeTheory.h"
#include "crossingcsv/CrossingCsv.h" // FormatNumber
#include "experiment/BestSpeed.h"
#include "experiment/PointBody.h"
#include "experiment/WaterTheory.h"
#include "rain/DropSizeDistribution.h"
#include "tools/sweep/TextTable.h"

#include <algorithm>
#include <cmath>

// The physical mode's words, columns and lines in the summary table.
namespace sweep {
namespace {

// The speed in [from, to] at which the theory gives the least water on the body.
double LeastWaterSpeed(const experiment::WaterPoint& like, double from, double to)
{
    // To the centimetre per second: the curve's own lowest is rarely a speed of the sweep.
    return std::round(experiment::LocateLowest(experiment::WaterMode::TheoryCurve(like), from, to).speed * 100.0) / 100.0;
}

// Under an umbrella the upright box stays dry while |v - s| <= u (r - w / 2) / H, for each
// drop size its own u: dry altogether only within the slowest drops' band.
std::string DryBand(const experiment::Umbrella& umbrella, double depth, double fall, double wind)
{
    const experiment::Span band = experiment::UmbrellaDryBand(umbrella, depth, fall, wind);
    if (!(band.high > 0.0) || band.high < band.low)
        return "is dry at no speed";
    if (band.low <= 0.0)
        return "stays dry up to " + Fixed(band.high, 2) + " m/s";
    return "stays dry from " + Fixed(band.low, 2) + " to " + Fixed(band.high, 2) + " m/s";
}

std::string UmbrellaLines(const SweepSettings& settings, const experiment::WaterPlan& plan)
{
    if (plan.points.empty())
        return {};
    const experiment::WaterPoint& body = plan.points.front(); // every point has the same
    if (body.umbrellaRadius <= 0.0 || body.shape != experiment::BodyShapeKind::Box || body.lean != 0.0)
        return {};
    const experiment::Umbrella umbrella{body.umbrellaRadius, body.umbrellaHeight};
    std::string text;
    for (const double rate : settings.water->rainRate.values) {
        experiment::WaterPoint point = plan.points.front();
        point.rainRate = rate;
        const experiment::DropSizeDistribution rain = experiment::RainOf(point);
        // The spectrum's slowest drops are its smallest, and they come at every diameter
        // from there: the band is theirs.
        const double slowest = experiment::FallSpeedOfDrop(rain.lowMm);
        const double typical = experiment::MassWeightedFallSpeed(rain);
        for (const double wind : settings.wind.values) {
            text += "Umbrella, rain " + FormatNumber(rate) + " mm/h, wind " + FormatNumber(wind) + " m/s: the box " +
                    DryBand(umbrella, body.body.depth, slowest, wind) + " (its slowest drops, " +
                    Fixed(slowest, 2) + " m/s)";
            if (!rain.IsSingleSize())
                text += "; to drops at the mass-weighted fall speed, " + Fixed(typical, 2) + " m/s, its front " +
                        DryBand(umbrella, body.body.depth, typical, wind);
            text += "\n";
        }
    }
    return text;
}

bool PlainBox(const experiment::WaterPlan& plan)
{
    return plan.points.empty() || experiment::IsPlainBox(plan.points.front());
}

} // namespace

using Water = TableMode<experiment::WaterMode>;

const TableWords Water::kWords = {
    .title = "Water per crossing, mL",
    .mean = "water",
    .decimals = 2,
    .fewest = "Least water",
    .least = "least",
    .cutShort = "A point cut short shows n as done/planned, and the least water is taken from finished points only.",
    .pronoun = "it",
};

std::string RainLines(const SweepSettings& settings, const experiment::WaterPlan& plan)
{
    std::string text;
    for (const double rate : settings.water->rainRate.values) {
        experiment::WaterPoint point = plan.points.front();
        point.rainRate = rate;
        const experiment::DropSizeDistribution rain = experiment::RainOf(point);
        text += "Rain " + FormatNumber(rate) + " mm/h: liquid water " +
                Fixed(experiment::LiquidWaterContent(rain) * 1e6, 4) + " g/m^3, " +
                Fixed(experiment::DropsPerCubicMetre(rain), experiment::DropsPerCubicMetre(rain) < 10.0 ? 2 : 0) +
                " drops per m^3, mass-weighted fall speed " +
                Fixed(experiment::MassWeightedFallSpeed(rain), 3) + " m/s";
        if (point.dropDiameter <= 0.0)
            text += "; Marshall-Palmer N0 " + Fixed(rain.intercept, 0) +
                    " per m^3 mm (the raw 8000 would give " + Fixed(rain.rawFluxRatio * rate, 2) + " mm/h, " +
                    Signed((rain.rawFluxRatio - 1.0) * 100.0, 1) + " %)";
        text += "\n";
    }
    return text;
}

std::string Water::Notes(const SweepSettings& settings, const Plan& plan)
{
    std::string text = RainLines(settings, plan) + UmbrellaLines(settings, plan);
    if (!plan.points.empty() && plan.points.front().umbrellaRadius > 0.0 &&
        std::any_of(plan.points.begin(), plan.points.end(),
                    [](const experiment::WaterPoint& point) { return point.crossWind != 0.0; }))
        text += "Umbrella in a cross wind: not exact. The side view shelters the front and top as if the rain did "
                "not slant across; in three dimensions it reaches under the canopy's edge, so their water here is "
                "too low (the side face, computed, is the bare body's)\n";
    return text;
}

std::vector<ResultColumn<experiment::WaterSummary>> Water::Results(const Plan& plan)
{
    const bool parts = !plan.points.empty() && plan.points.front().body3d != nullptr;
    const bool umbrella = !plan.points.empty() && plan.points.front().umbrellaRadius > 0.0;
    using Summary = experiment::WaterSummary;
    std::vector<ResultColumn<Summary>> columns;
    columns.push_back({"real sd", "mL", [](const Summary& s) {
                           return Fixed(experiment::PredictRealSpread(s.settings, experiment::RainOf(s.settings)).sd, 2);
                       }});
    using Face = double experiment::BoxWater::*;
    const std::pair<const char*, Face> faces[] = {{"front", &experiment::BoxWater::front},
                                                  {"top", &experiment::BoxWater::top},
                                                  {"back", &experiment::BoxWater::back},
                                                  {parts ? "side" : "side*", &experiment::BoxWater::side}};
    for (const auto& [name, member] : faces) {
        const Face face = member; // a copy: a lambda captures no structured binding in C++20
        columns.push_back({name, "mL", [face](const Summary& s) { return Fixed(s.faces.*face, 2); }});
    }
    if (umbrella)
        columns.push_back({"umbrella", "mL", [](const Summary& s) { return Fixed(s.faces.umbrella, 2); }});
    if (parts)
        for (std::size_t g = 0; g < static_cast<std::size_t>(bodies::kPartGroups); ++g)
            columns.push_back({bodies::GroupName(static_cast<bodies::PartGroup>(g)), "mL",
                               [g](const Summary& s) { return Fixed(s.faces.byPart[g], 2); }});
    columns.push_back({TheoryName(plan), "mL", [](const Summary& s) { return Fixed(s.predicted.predicted, 2); }});
    columns.push_back({"ratio", "", [](const Summary& s) { return Fixed(s.predicted.ratio, 4); }});
    columns.push_back({"z", "", [](const Summary& s) { return Signed(s.predicted.z, 1); }});
    return columns;
}

std::string Water::AfterTable(const Plan& plan)
{
    const bool parts = !plan.points.empty() && plan.points.front().body3d != nullptr;
    std::string text =
        parts ? "Every face simulated; by part, where the rain meets the body first. The theory: the shadow across "
                "the rain averaged over the stride, the limbs' own motion left out.\n"
              : "* side: computed, not simulated (water in the air x height x depth x |cross wind| x time)\n";
    text += "sd and the 95 % interval are the simulation's (" +
            (parts ? FormatNumber(plan.dropsPerM2 * experiment::kBodyDropsPerM3PerDropsPerM2) +
                         " simulated drops per m^3, a quarter of --density"
                   : FormatNumber(plan.dropsPerM2) + " simulated drops per m^2, --density") +
            "); real sd is how much a person's water varies from walk to walk "
            "in this rain, the Poisson count of the real drops one walk meets\n";
    return text;
}

std::string Water::TheoryName(const Plan& plan)
{
    return PlainBox(plan) ? "box formula" : "theory";
}

double Water::TheoryLeast(const experiment::WaterPoint& like, double from, double to)
{
    return LeastWaterSpeed(like, from, to);
}

} // namespace sweep
