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

std::string SummaryTable(const SweepSettings& settings, const experiment::SweepPlan& plan,
                         const std::vector<experiment::PointSummary>& summaries, std::size_t finished,
                         std::size_t total)
{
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
    text += ", step " + std::to_string(plan.stepMs) + " ms, seed " + std::to_string(plan.baseSeed) + "\n";
    if (finished < total)
        text += "Interrupted: " + std::to_string(finished) + " of " + std::to_string(total) +
                " crossings finished; the table covers them.\n";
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
        table.Add(countColumn, std::to_string(summary.count));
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

    // The speed of the fewest hits on each curve, simulated and by the nominal theory.
    std::vector<experiment::PointSettings> points;
    std::vector<double> means;
    for (const experiment::PointSummary& summary : summaries) {
        points.push_back(summary.settings);
        means.push_back(summary.mean);
    }
    std::vector<bool> done(points.size(), false);
    text += "\n";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (done[i])
            continue;
        double minSpeed = points[i].personSpeed;
        double maxSpeed = points[i].personSpeed;
        for (std::size_t j = i; j < points.size(); ++j) {
            if (experiment::SameCurve(points[i], points[j])) {
                done[j] = true;
                minSpeed = std::min(minSpeed, points[j].personSpeed);
                maxSpeed = std::max(maxSpeed, points[j].personSpeed);
            }
        }
        if (minSpeed == maxSpeed)
            continue; // one speed has no fewest
        // The fewest is a finding only beyond the noise of its neighbours on the curve.
        std::vector<std::size_t> onCurve;
        std::vector<experiment::CurvePoint> curvePoints;
        for (std::size_t j = i; j < points.size(); ++j) {
            if (!experiment::SameCurve(points[i], points[j]))
                continue;
            onCurve.push_back(j);
            curvePoints.push_back({points[j].personSpeed, summaries[j].mean, summaries[j].standardError,
                                   summaries[j].count});
        }
        const experiment::FewestFinding finding = experiment::FindFewest(curvePoints);
        const experiment::CurveMinimum theory = experiment::NominalMinimum(points[i], minSpeed, maxSpeed);
        const experiment::PointSummary& best = summaries[onCurve[finding.lowest]];
        text += "Fewest hits";
        std::string curve;
        if (variesRain)
            curve += ", rain " + FormatNumber(points[i].rainSpeed) + " m/s";
        if (variesWind)
            curve += ", wind " + FormatNumber(points[i].windSpeed) + " m/s";
        if (variesAmount)
            curve += ", amount " + std::to_string(points[i].rainAmount);
        if (variesView)
            curve += ", view " + std::to_string(points[i].width) + " x " + std::to_string(points[i].height);
        if (!curve.empty())
            text += " (" + curve.substr(2) + ")";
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
