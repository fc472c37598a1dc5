#include "tools/sweep/SummaryTable.h"

#include "crossingcsv/CrossingCsv.h" // FormatNumber
#include "experiment/FewestMark.h"
#include "experiment/Theory.h"
#include "tools/sweep/TextTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace sweep {
namespace {

bool Varies(const ValueList& list)
{
    return list.values.size() > 1;
}

} // namespace

std::string ShapeWords(const experiment::SweepPlan& plan)
{
    if (ShapeColumnsOf(plan) == ShapeColumns::Left)
        return {};
    const experiment::PointSettings& point = plan.points.front();
    std::string words = std::string(experiment::ShapeName(point.shape)) + " body";
    if (point.lean != 0.0)
        words += " leaning " + FormatNumber(point.lean) + " deg";
    return words;
}

std::string SummaryTable(const SweepSettings& settings, const experiment::SweepPlan& plan,
                         const std::vector<experiment::PointSummary>& summaries,
                         const std::vector<std::size_t>& expected, std::size_t finished, std::size_t total)
{
    const auto planned = [&](const experiment::PointSummary& summary) {
        return summary.point < expected.size() ? expected[summary.point] : summary.count;
    };
    const auto cutShort = [&](const experiment::PointSummary& summary) { return summary.count < planned(summary); };
    const bool variesRain = Varies(settings.rainSpeed);
    const bool variesWind = Varies(settings.wind);
    const bool variesAmount = Varies(settings.amount);
    const bool variesView = Varies(settings.width) || (settings.height && Varies(*settings.height));

    const auto counted = [](std::size_t count, const char* one, const char* many) {
        return std::to_string(count) + " " + (count == 1 ? one : many);
    };
    std::string text = "Rain hits per crossing: " + counted(plan.points.size(), "point", "points") + " x " +
                       counted(static_cast<std::size_t>(plan.repeats), "crossing", "crossings");
    if (!variesRain)
        text += ", rain " + FormatNumber(settings.rainSpeed.values.front()) + " m/s";
    if (!variesWind)
        text += ", wind " + FormatNumber(settings.wind.values.front()) + " m/s";
    if (!variesAmount)
        text += ", amount " + FormatNumber(settings.amount.values.front());
    if (!variesView && !plan.points.empty())
        text += ", view " + std::to_string(plan.points.front().width) + " x " +
                std::to_string(plan.points.front().height);
    if (const std::string shape = ShapeWords(plan); !shape.empty())
        text += ", " + shape;
    text += ", step " + std::to_string(plan.stepMs) + " ms, seed " + std::to_string(plan.baseSeed) + "\n";
    if (finished < total)
        text += "Interrupted: " + std::to_string(finished) + " of " + std::to_string(total) +
                " crossings finished; the table covers them. A point cut short shows n as done/planned, and the "
                "fewest hits are taken from finished points only.\n";
    text += "\n";

    TextTable table;
    std::size_t column = 0;
    const std::size_t speedColumn = column++;
    table.AddColumn("speed", "m/s");
    std::size_t rainColumn = 0, windColumn = 0, amountColumn = 0, viewColumn = 0;
    if (variesRain) {
        rainColumn = column++;
        table.AddColumn("rain", "m/s");
    }
    if (variesWind) {
        windColumn = column++;
        table.AddColumn("wind", "m/s");
    }
    if (variesAmount) {
        amountColumn = column++;
        table.AddColumn("amount", "%");
    }
    if (variesView) {
        viewColumn = column++;
        table.AddColumn("view", "pixels");
    }
    const std::size_t countColumn = column++;
    table.AddColumn("n", "");
    const std::size_t meanColumn = column++;
    table.AddColumn("mean", "hits");
    const std::size_t sdColumn = column++;
    table.AddColumn("sd", "hits");
    const std::size_t intervalColumn = column++;
    table.AddColumn("95 % interval", "hits");
    const char* names[] = {"step model", "2-D steady", "2-D nominal"};
    std::size_t predictionColumns[3];
    for (std::size_t p = 0; p < 3; ++p) {
        predictionColumns[p] = column;
        column += 3;
        table.AddColumn(names[p], "hits");
        table.AddColumn("ratio", "");
        table.AddColumn("z", "");
    }

    for (const experiment::PointSummary& summary : summaries) {
        const experiment::PointSettings& point = summary.settings;
        table.Add(speedColumn, FormatNumber(point.personSpeed));
        if (variesRain)
            table.Add(rainColumn, FormatNumber(point.rainSpeed));
        if (variesWind)
            table.Add(windColumn, FormatNumber(point.windSpeed));
        if (variesAmount)
            table.Add(amountColumn, std::to_string(point.rainAmount));
        if (variesView)
            table.Add(viewColumn, std::to_string(point.width) + "x" + std::to_string(point.height));
        table.Add(countColumn, cutShort(summary) ? std::to_string(summary.count) + "/" + std::to_string(planned(summary))
                                                 : std::to_string(summary.count));
        table.Add(meanColumn, Fixed(summary.mean, 1));
        table.Add(sdColumn, Fixed(summary.stddev, 1));
        table.Add(intervalColumn, Fixed(summary.low95, 1) + " to " + Fixed(summary.high95, 1));
        const experiment::PredictionCheck* checks[] = {&summary.stepModel, &summary.steadyDensity, &summary.nominal};
        for (std::size_t p = 0; p < 3; ++p) {
            table.Add(predictionColumns[p], Fixed(checks[p]->predicted, 1));
            table.Add(predictionColumns[p] + 1, Fixed(checks[p]->ratio, 3));
            table.Add(predictionColumns[p] + 2, Signed(checks[p]->z, 1));
        }
    }
    text += table.Text();

    // The speed of the fewest hits on each curve, simulated (over its finished points)
    // and by the nominal theory (over every speed asked of the curve).
    std::vector<experiment::PointSettings> points;
    std::vector<const experiment::PointSummary*> finishedSummaries;
    for (const experiment::PointSummary& summary : summaries) {
        if (cutShort(summary))
            continue;
        points.push_back(summary.settings);
        finishedSummaries.push_back(&summary);
    }
    std::vector<bool> done(plan.points.size(), false);
    text += "\n";
    for (std::size_t i = 0; i < plan.points.size(); ++i) {
        if (done[i])
            continue;
        const experiment::PointSettings& like = plan.points[i];
        double minSpeed = like.personSpeed;
        double maxSpeed = like.personSpeed;
        for (std::size_t j = i; j < plan.points.size(); ++j) {
            if (experiment::SameCurve(like, plan.points[j])) {
                done[j] = true;
                minSpeed = std::min(minSpeed, plan.points[j].personSpeed);
                maxSpeed = std::max(maxSpeed, plan.points[j].personSpeed);
            }
        }
        if (minSpeed == maxSpeed)
            continue; // one speed has no fewest
        const bool anyRun = std::any_of(summaries.begin(), summaries.end(), [&](const experiment::PointSummary& summary) {
            return experiment::SameCurve(like, summary.settings);
        });
        if (!anyRun)
            continue; // a curve the run never reached (a shard's other points)
        // The fewest, from the curve's finished points, is a finding only beyond the
        // noise of its neighbours on the curve.
        std::vector<std::size_t> onCurve;
        std::vector<experiment::CurvePoint> curvePoints;
        for (std::size_t j = 0; j < points.size(); ++j) {
            if (!experiment::SameCurve(like, points[j]))
                continue;
            onCurve.push_back(j);
            const experiment::PointSummary& summary = *finishedSummaries[j];
            curvePoints.push_back({points[j].personSpeed, summary.mean, summary.standardError, summary.count});
        }
        const std::size_t finishedOnCurve = onCurve.size();
        const experiment::CurveMinimum theory = experiment::NominalMinimum(like, minSpeed, maxSpeed);
        text += "Fewest hits";
        std::string curve;
        if (variesRain)
            curve += ", rain " + FormatNumber(like.rainSpeed) + " m/s";
        if (variesWind)
            curve += ", wind " + FormatNumber(like.windSpeed) + " m/s";
        if (variesAmount)
            curve += ", amount " + std::to_string(like.rainAmount);
        if (variesView)
            curve += ", view " + std::to_string(like.width) + " x " + std::to_string(like.height);
        if (!curve.empty())
            text += " (" + curve.substr(2) + ")";
        if (finishedOnCurve < 2) {
            text += ": not known, " + std::string(finishedOnCurve == 0 ? "no point" : "one point alone") +
                    " of the curve finished; the 2-D theory puts them at " + FormatNumber(theory.speed) + " m/s\n";
            continue;
        }
        const experiment::FewestFinding finding = experiment::FindFewest(curvePoints);
        const experiment::PointSummary& best = *finishedSummaries[onCurve[finding.lowest]];
        const std::string lowest = FormatNumber(best.settings.personSpeed) + " m/s, " + Fixed(best.mean, 1) +
            " hits (95 % " + Fixed(best.low95, 1) + " to " + Fixed(best.high95, 1) + ")";
        text += finding.marked ? ": at " + lowest
                               : ": no speed significantly fewest; the lowest mean, at " + lowest +
                                   ", is within the noise of its neighbours";
        text += "; the 2-D theory puts them at " + FormatNumber(theory.speed) + " m/s\n";
    }
    return text;
}

} // namespace sweep
