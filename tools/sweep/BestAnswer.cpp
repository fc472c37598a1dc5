#include "tools/sweep/BestAnswer.h"

#include "crossingcsv/CrossingCsv.h" // FormatNumber
#include "experiment/BodyOutline.h"
#include "experiment/WaterBestSpeed.h"
#include "tools/sweep/SweepOptions.h" // UsageError
#include "tools/sweep/TextTable.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sweep {
namespace {

struct Curve {
    experiment::WaterPoint like;
    double slowest = 0.0; // m/s
    double fastest = 0.0;
};

std::vector<Curve> CurvesOf(const experiment::WaterPlan& plan)
{
    std::vector<Curve> curves;
    for (const experiment::WaterPoint& point : plan.points) {
        const auto same = std::find_if(curves.begin(), curves.end(), [&point](const Curve& curve) {
            return experiment::SameWaterCurve(curve.like, point);
        });
        if (same == curves.end()) {
            curves.push_back(Curve{point, point.personSpeed, point.personSpeed});
            continue;
        }
        same->slowest = std::min(same->slowest, point.personSpeed);
        same->fastest = std::max(same->fastest, point.personSpeed);
    }
    return curves;
}

std::string Describe(const experiment::WaterPoint& point)
{
    std::string text = std::string(experiment::ShapeName(point.shape));
    if (point.lean != 0.0)
        text += " leaning " + FormatNumber(point.lean) + " deg";
    if (point.umbrellaRadius > 0.0)
        text += " under an umbrella " + FormatNumber(point.umbrellaRadius) + " m at " +
            FormatNumber(point.umbrellaHeight) + " m";
    text += ", rain " + FormatNumber(point.rainRate) + " mm/h, wind " + FormatNumber(point.windSpeed) + " m/s";
    if (point.crossWind != 0.0)
        text += ", cross wind " + FormatNumber(point.crossWind) + " m/s";
    return text;
}

experiment::WaterPlan OneCurve(const experiment::WaterPlan& plan, const experiment::WaterPoint& like)
{
    experiment::WaterPlan one = plan;
    one.points = {like};
    return one;
}

std::string Millilitres(double value)
{
    return Fixed(value, 2) + " mL";
}

std::string Interval(double low, double high, int decimals, const char* unit)
{
    return "95 % " + Fixed(low, decimals) + " to " + Fixed(high, decimals) + unit;
}

std::string Difference(const experiment::SpeedDifference& d)
{
    return Fixed(d.faster, 2) + " m/s takes " + Signed(d.mean, 2) + " mL against " + Fixed(d.slower, 2) +
        " m/s (" + Interval(d.low95, d.high95, 2, " mL") + "; " + Millilitres(d.fasterMean) + " and " +
        Millilitres(d.slowerMean) + ", " + std::to_string(d.pairs) + " pairs on common seeds)";
}

} // namespace

std::string BestSpeedLines(const experiment::WaterPlan& plan, int jobs, const std::atomic<bool>* cancel)
{
    const std::vector<Curve> curves = CurvesOf(plan);
    for (const Curve& curve : curves) {
        if (curve.slowest == curve.fastest)
            throw UsageError("--best looks within a range of speeds: give --speed a range (such as 0.5:10:0.5), "
                             "not one speed");
    }
    experiment::WaterRunOptions options;
    options.jobs = jobs;
    options.cancel = cancel;
    std::string text;
    for (const Curve& curve : curves) {
        if (cancel && cancel->load())
            break;
        const experiment::BestSpeed best =
            experiment::FindWaterBestSpeed(OneCurve(plan, curve.like), curve.slowest, curve.fastest, options);
        text += "Driest speed (" + Describe(curve.like) + "), " + FormatNumber(curve.slowest) + " to " +
            FormatNumber(curve.fastest) + " m/s: ";
        switch (best.theory.place) {
        case experiment::MinimumPlace::AtHighEnd:
            text += "beyond the range, at " + FormatNumber(curve.fastest) +
                " m/s or faster: the water still falls there; " + Difference(best.towardsEnd) + "\n";
            continue;
        case experiment::MinimumPlace::AtLowEnd:
            text += "below the range, at " + FormatNumber(curve.slowest) +
                " m/s or slower: the water still falls towards it; " + Difference(best.towardsEnd) + "\n";
            continue;
        case experiment::MinimumPlace::Inside:
            break;
        }
        text += Fixed(best.theory.speed, 2) + " m/s by the theory (" + Millilitres(best.theory.value) +
            "); crossings: " + Fixed(best.speed, 2) + " m/s (" + Interval(best.low95, best.high95, 2, " m/s") +
            ", 9 speeds x " + std::to_string(plan.repeats) + " crossings on common seeds)" +
            (best.Confirmed() ? ", the theory's speed inside" : ", the theory's speed outside") + "\n";
    }
    return text;
}

std::string CompareLines(const experiment::WaterPlan& plan, std::pair<double, double> speeds, int jobs,
                         const std::atomic<bool>* cancel)
{
    if (plan.repeats < 2)
        throw UsageError("--compare needs two crossings or more a speed (--repeats)");
    experiment::WaterRunOptions options;
    options.jobs = jobs;
    options.cancel = cancel;
    std::string text;
    for (const Curve& curve : CurvesOf(plan)) {
        if (cancel && cancel->load())
            break;
        const experiment::SpeedDifference d =
            experiment::CompareWaterSpeeds(OneCurve(plan, curve.like), speeds.first, speeds.second, options);
        text += FormatNumber(speeds.first) + " against " + FormatNumber(speeds.second) + " m/s (" +
            Describe(curve.like) + "): " + Difference(d) + ": ";
        text += d.FasterDrier()   ? "the faster is drier beyond doubt\n"
              : d.SlowerDrier()   ? "the slower is drier beyond doubt\n"
                                  : "neither is drier beyond doubt\n";
    }
    return text;
}

} // namespace sweep
