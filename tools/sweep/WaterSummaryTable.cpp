#include "tools/sweep/WaterSummaryTable.h"

#include "bodies/Body3D.h"

#include "settings/FormatNumber.h"
#include "crossingcsv/WaterCsv.h"
#include "experiment/BestSpeed.h"
#include "experiment/FewestMark.h"
#include "experiment/PointBody.h"
#include "rain/DropSizeDistribution.h"
#include "bodies/ShapeTheory.h"
#include "experiment/BestSpeed.h"
#include "experiment/SweepModes.h"
#include "experiment/WaterTheory.h"
#include "tools/sweep/TextTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>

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
    const WaterSettings& water = *settings.water;
    if (water.umbrella.value.radius <= 0.0 || water.shape.value != experiment::BodyShapeKind::Box || water.lean.value != 0.0 ||
        plan.points.empty())
        return {};
    const experiment::Umbrella umbrella{water.umbrella.value.radius, water.umbrella.value.height};
    std::string text;
    for (const double rate : water.rainRate.values) {
        experiment::WaterPoint point = plan.points.front();
        point.rainRate = rate;
        const experiment::DropSizeDistribution rain = experiment::RainOf(point);
        // The spectrum's slowest drops are its smallest, and they come at every diameter
        // from there: the band is theirs.
        const double slowest = experiment::FallSpeedOfDrop(rain.lowMm);
        const double typical = experiment::MassWeightedFallSpeed(rain);
        for (const double wind : settings.wind.values) {
            text += "Umbrella, rain " + FormatNumber(rate) + " mm/h, wind " + FormatNumber(wind) + " m/s: the box " +
                    DryBand(umbrella, water.body.value.depth, slowest, wind) + " (its slowest drops, " +
                    Fixed(slowest, 2) + " m/s)";
            if (!rain.IsSingleSize())
                text += "; to drops at the mass-weighted fall speed, " + Fixed(typical, 2) + " m/s, its front " +
                        DryBand(umbrella, water.body.value.depth, typical, wind);
            text += "\n";
        }
    }
    return text;
}

} // namespace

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

std::string WaterSummaryTable(const SweepSettings& settings, const experiment::WaterPlan& plan,
                              const std::vector<experiment::WaterSummary>& summaries, std::size_t finished,
                              std::size_t total)
{
    const WaterSettings& water = *settings.water;
    const bool variesRate = water.rainRate.values.size() > 1;
    const bool variesWind = settings.wind.values.size() > 1;
    const bool variesCross = water.crossWind.values.size() > 1;
    const auto counted = [](std::size_t count, const char* one, const char* many) {
        return std::to_string(count) + " " + (count == 1 ? one : many);
    };
    std::string text = "Water per crossing, mL: " + counted(plan.points.size(), "point", "points") + " x " +
                       counted(static_cast<std::size_t>(plan.repeats), "crossing", "crossings");
    if (!variesRate)
        text += ", rain " + FormatNumber(water.rainRate.values.front()) + " mm/h";
    text += water.dropSize.value > 0.0 ? ", drops " + FormatNumber(water.dropSize.value) + " mm"
                                     : std::string(", Marshall-Palmer drops");
    if (water.body3d.value)
        text += ", " + water.body3d.value->name + " in 3-D (" + std::to_string(water.body3d.value->parts.size()) +
                " parts, stride " + FormatNumber(water.body3d.value->strideM) + " m)";
    else
        text += ", " + std::string(experiment::ShapeName(water.shape.value)) + " body " + FormatNumber(water.body.value.height) +
                " x " + FormatNumber(water.body.value.depth) + " x " + FormatNumber(water.body.value.breadth) + " m";
    if (water.lean.value != 0.0)
        text += " leaning " + FormatNumber(water.lean.value) + " deg";
    if (water.umbrella.value.radius > 0.0)
        text += ", umbrella " + FormatNumber(water.umbrella.value.radius) + " m at " + FormatNumber(water.umbrella.value.height) +
            " m";
    text += ", " + FormatNumber(water.distance.value) + " m";
    if (!variesWind)
        text += ", wind " + FormatNumber(settings.wind.values.front()) + " m/s";
    if (!variesCross)
        text += ", cross wind " + FormatNumber(water.crossWind.values.front()) + " m/s";
    text += ", step " + std::to_string(plan.stepMs) + " ms, seed " + std::to_string(plan.baseSeed) + "\n";
    text += RainLines(settings, plan);
    text += UmbrellaLines(settings, plan);
    if (water.umbrella.value.radius > 0.0 &&
        std::any_of(water.crossWind.values.begin(), water.crossWind.values.end(), [](double c) { return c != 0.0; }))
        text += "Umbrella in a cross wind: not exact. The side view shelters the front and top as if the rain did "
                "not slant across; in three dimensions it reaches under the canopy's edge, so their water here is "
                "too low (the side face, computed, is the bare body's)\n";
    if (finished < total)
        text += "Interrupted: " + std::to_string(finished) + " of " + std::to_string(total) +
                " crossings finished; the table covers them.\n";
    text += "\n";

    TextTable table;
    const std::size_t speedColumn = table.AddColumn("speed", "m/s");
    const std::size_t rateColumn = variesRate ? table.AddColumn("rain", "mm/h") : 0;
    const std::size_t windColumn = variesWind ? table.AddColumn("wind", "m/s") : 0;
    const std::size_t crossColumn = variesCross ? table.AddColumn("cross", "m/s") : 0;
    const std::size_t countColumn = table.AddColumn("n", "");
    const std::size_t meanColumn = table.AddColumn("water", "mL");
    const std::size_t sdColumn = table.AddColumn("sd", "mL");
    const std::size_t intervalColumn = table.AddColumn("95 % interval", "mL");
    const std::size_t realColumn = table.AddColumn("real sd", "mL");
    const std::size_t frontColumn = table.AddColumn("front", "mL");
    const std::size_t topColumn = table.AddColumn("top", "mL");
    const std::size_t backColumn = table.AddColumn("back", "mL");
    const bool parts = water.body3d.value != nullptr;
    const std::size_t sideColumn = table.AddColumn(parts ? "side" : "side*", "mL");
    const bool umbrella = water.umbrella.value.radius > 0.0;
    const std::size_t umbrellaColumn = umbrella ? table.AddColumn("umbrella", "mL") : 0;
    std::size_t partColumns[bodies::kPartGroups] = {};
    if (parts)
        for (int g = 0; g < bodies::kPartGroups; ++g)
            partColumns[g] = table.AddColumn(bodies::GroupName(static_cast<bodies::PartGroup>(g)), "mL");
    const bool plainBox = plan.points.empty() || experiment::IsPlainBox(plan.points.front());
    const std::size_t boxColumn = table.AddColumn(plainBox ? "box formula" : "theory", "mL");
    const std::size_t ratioColumn = table.AddColumn("ratio", "");
    const std::size_t zColumn = table.AddColumn("z", "");
    for (const experiment::WaterSummary& summary : summaries) {
        const experiment::WaterPoint& point = summary.settings;
        table.Add(speedColumn, FormatNumber(point.personSpeed));
        if (variesRate)
            table.Add(rateColumn, FormatNumber(point.rainRate));
        if (variesWind)
            table.Add(windColumn, FormatNumber(point.windSpeed));
        if (variesCross)
            table.Add(crossColumn, FormatNumber(point.crossWind));
        table.Add(countColumn, std::to_string(summary.count));
        table.Add(meanColumn, Fixed(summary.mean, 2));
        table.Add(sdColumn, Fixed(summary.stddev, 2));
        table.Add(intervalColumn, Fixed(summary.low95, 2) + " to " + Fixed(summary.high95, 2));
        const experiment::RealSpread real = experiment::PredictRealSpread(point, experiment::RainOf(point));
        table.Add(realColumn, Fixed(real.sd, 2));
        table.Add(frontColumn, Fixed(summary.faces.front, 2));
        table.Add(topColumn, Fixed(summary.faces.top, 2));
        table.Add(backColumn, Fixed(summary.faces.back, 2));
        table.Add(sideColumn, Fixed(summary.faces.side, 2));
        if (umbrella)
            table.Add(umbrellaColumn, Fixed(summary.faces.umbrella, 2));
        if (parts)
            for (int g = 0; g < bodies::kPartGroups; ++g)
                table.Add(partColumns[g], Fixed(summary.faces.byPart[static_cast<std::size_t>(g)], 2));
        table.Add(boxColumn, Fixed(summary.predicted.predicted, 2));
        table.Add(ratioColumn, Fixed(summary.predicted.ratio, 4));
        table.Add(zColumn, Signed(summary.predicted.z, 1));
    }
    text += table.Text();
    if (parts)
        text += "Every face simulated; by part, where the rain meets the body first. The theory: the shadow across "
                "the rain averaged over the stride, the limbs' own motion left out.\n";
    else
        text += "* side: computed, not simulated (water in the air x height x depth x |cross wind| x time)\n";
    text += "sd and the 95 % interval are the simulation's (" +
            (parts ? FormatNumber(plan.dropsPerM2 * experiment::kBodyDropsPerM3PerDropsPerM2) +
                         " simulated drops per m^3, a quarter of --density"
                   : FormatNumber(plan.dropsPerM2) + " simulated drops per m^2, --density") +
            "); real sd is how much a person's water varies from walk to walk "
            "in this rain, the Poisson count of the real drops one walk meets\n";

    // The least water of each curve, simulated (marked only beyond noise) and by the theory.
    std::vector<bool> done(summaries.size(), false);
    for (std::size_t i = 0; i < summaries.size(); ++i) {
        if (done[i])
            continue;
        std::vector<const experiment::WaterSummary*> points;
        std::vector<experiment::CurvePoint> curvePoints;
        for (std::size_t j = i; j < summaries.size(); ++j) {
            if (!experiment::SameWaterCurve(summaries[i].settings, summaries[j].settings))
                continue;
            done[j] = true;
            points.push_back(&summaries[j]);
            curvePoints.push_back({summaries[j].settings.personSpeed, summaries[j].mean, summaries[j].standardError,
                                   summaries[j].count});
        }
        const auto [slowest, fastest] = std::minmax_element(
            curvePoints.begin(), curvePoints.end(),
            [](const experiment::CurvePoint& a, const experiment::CurvePoint& b) { return a.speed < b.speed; });
        const double from = slowest->speed;
        const double to = fastest->speed;
        if (from == to)
            continue;
        std::string curve;
        if (variesRate)
            curve += ", rain " + FormatNumber(summaries[i].settings.rainRate) + " mm/h";
        if (variesWind)
            curve += ", wind " + FormatNumber(summaries[i].settings.windSpeed) + " m/s";
        if (variesCross)
            curve += ", cross wind " + FormatNumber(summaries[i].settings.crossWind) + " m/s";
        const experiment::FewestFinding finding = experiment::FindFewest(curvePoints);
        const experiment::WaterSummary& best = *points[finding.lowest];
        text += "Least water";
        if (!curve.empty())
            text += " (" + curve.substr(2) + ")";
        const std::string lowest = FormatNumber(best.settings.personSpeed) + " m/s, " + Fixed(best.mean, 2) +
            " mL (95 % " + Fixed(best.low95, 2) + " to " + Fixed(best.high95, 2) + ")";
        text += finding.marked ? ": at " + lowest
                               : ": no speed significantly least; the lowest mean, at " + lowest +
                                   ", is within the noise of its neighbours";
        text += "; the " + std::string(plainBox ? "box formula" : "theory") + " puts it at " +
                FormatNumber(LeastWaterSpeed(summaries[i].settings, from, to)) + " m/s\n";
    }
    return text;
}

} // namespace sweep
