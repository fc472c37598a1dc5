#include "tools/sweep/BestAnswer.h"

#include "settings/FormatNumber.h"
#include "bodies/BodyOutline.h"
#include "bodies/BuiltInBodies.h"
#include "experiment/SpeedAnswers.h"
#include "tools/sweep/SweepOptions.h" // UsageError
#include "tools/sweep/TextTable.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace sweep {
namespace {

// One curve as the answers need it: what it is, its speeds, and how to answer for it.
struct AnswerCurve {
    std::string description;
    double slowest = 0.0; // m/s
    double fastest = 0.0;
    std::function<experiment::BestSpeed(double, double)> best;
    std::function<experiment::SpeedDifference(double, double)> compare;
};

// The curves of `points`, grouped by the mode's SameCurve, each made by `make` from its
// first point.
template <class Mode, class Make>
std::vector<AnswerCurve> CurvesOf(const std::vector<typename Mode::Point>& points, const Make& make)
{
    using Point = typename Mode::Point;
    std::vector<Point> firsts;
    std::vector<AnswerCurve> curves;
    for (const Point& point : points) {
        const auto known =
            std::find_if(firsts.begin(), firsts.end(), [&](const Point& p) { return Mode::SameCurve(p, point); });
        if (known == firsts.end()) {
            firsts.push_back(point);
            AnswerCurve curve = make(point);
            curve.slowest = curve.fastest = point.personSpeed;
            curves.push_back(std::move(curve));
            continue;
        }
        AnswerCurve& curve = curves[static_cast<std::size_t>(known - firsts.begin())];
        curve.slowest = std::min(curve.slowest, point.personSpeed);
        curve.fastest = std::max(curve.fastest, point.personSpeed);
    }
    return curves;
}

std::string Describe(const experiment::WaterPoint& point)
{
    std::string text = point.body3d ? point.body3d->name : std::string(experiment::ShapeName(point.shape));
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

std::string Describe(const experiment::PointSettings& point)
{
    return "rain " + FormatNumber(point.rainSpeed) + " m/s, amount " + std::to_string(point.rainAmount) + ", wind " +
        FormatNumber(point.windSpeed) + " m/s, view " + std::to_string(point.width) + " x " +
        std::to_string(point.height);
}

template <class Plan>
Plan OneCurve(const Plan& plan, const typename decltype(Plan::points)::value_type& like)
{
    Plan one = plan;
    one.points = {like};
    return one;
}

std::string Amount(double value, const std::string& unit)
{
    return Fixed(value, 2) + " " + unit;
}

// `picked`: the slower speed is the tool's own pick inside the range (--best at an end of
// it), not one the user gave; said so, so that nobody looks for it in their list.
std::string Difference(const experiment::SpeedDifference& d, const std::string& unit, bool picked = false)
{
    return Fixed(d.faster, 2) + " m/s takes " + Signed(d.mean, 2) + " " + unit + " against " + Fixed(d.slower, 2) +
        (picked ? " m/s, a speed the tool picked inside the range to compare with (95 % " : " m/s (95 % ") + Fixed(d.low95, 2) + " to " + Fixed(d.high95, 2) + " " + unit + "; " +
        Amount(d.fasterMean, unit) + " and " + Amount(d.slowerMean, unit) + ", " + std::to_string(d.pairs) +
        " pairs on common seeds)";
}

std::string BestLines(const std::vector<AnswerCurve>& curves, int repeats, const std::string& unit,
                      const std::atomic<bool>* cancel)
{
    for (const AnswerCurve& curve : curves) {
        if (curve.slowest == curve.fastest)
            throw UsageError("--best looks within a range of speeds: give --speed a range (such as 0.5:10:0.5), "
                             "not one speed");
    }
    if (repeats < 2)
        throw UsageError("--best needs two crossings or more a speed (--repeats)");
    std::string text;
    for (const AnswerCurve& curve : curves) {
        if (cancel && cancel->load())
            break;
        const experiment::BestSpeed best = curve.best(curve.slowest, curve.fastest);
        text += "Driest speed (" + curve.description + "), " + FormatNumber(curve.slowest) + " to " +
            FormatNumber(curve.fastest) + " m/s: ";
        switch (best.theory.place) {
        case experiment::MinimumPlace::AtHighEnd:
            text += "beyond the range, at " + FormatNumber(curve.fastest) +
                " m/s or faster: it still falls there; " + Difference(best.towardsEnd, unit, true) + "\n";
            continue;
        case experiment::MinimumPlace::AtLowEnd:
            text += "below the range, at " + FormatNumber(curve.slowest) +
                " m/s or slower: it still falls towards it; " + Difference(best.towardsEnd, unit, true) + "\n";
            continue;
        case experiment::MinimumPlace::Inside:
            break;
        }
        text += Fixed(best.theory.speed, 2) + " m/s by the theory (" + Amount(best.theory.value, unit) +
            "); crossings: " + Fixed(best.speed, 3) + " m/s (95 % " + Fixed(best.low95, 3) + " to " +
            Fixed(best.high95, 3) + " m/s, 9 speeds x " + std::to_string(repeats) + " crossings on common seeds)" +
            (best.Confirmed() ? ", the theory's speed inside" : ", the theory's speed outside") + "\n";
    }
    return text;
}

std::string CompareText(const std::vector<AnswerCurve>& curves, std::pair<double, double> speeds, int repeats,
                        const std::string& unit, const std::atomic<bool>* cancel)
{
    if (repeats < 2)
        throw UsageError("--compare needs two crossings or more a speed (--repeats)");
    std::string text;
    for (const AnswerCurve& curve : curves) {
        if (cancel && cancel->load())
            break;
        const experiment::SpeedDifference d = curve.compare(speeds.first, speeds.second);
        text += FormatNumber(speeds.first) + " against " + FormatNumber(speeds.second) + " m/s (" + curve.description +
            "): " + Difference(d, unit) + ": ";
        text += d.FasterDrier()   ? "the faster is drier beyond doubt\n"
              : d.SlowerDrier()   ? "the slower is drier beyond doubt\n"
                                  : "neither is drier beyond doubt\n";
    }
    return text;
}

// Each curve of the plan, answered with the mode's crossings.
template <class Mode>
std::vector<AnswerCurve> Curves(const typename Mode::Plan& plan, int jobs, const std::atomic<bool>* cancel)
{
    typename Mode::Options options;
    options.jobs = jobs;
    options.cancel = cancel;
    return CurvesOf<Mode>(plan.points, [&plan, options](const typename Mode::Point& like) {
        const typename Mode::Plan one = OneCurve(plan, like);
        return AnswerCurve{Describe(like), 0.0, 0.0,
                           [one, options](double low, double high) {
                               return experiment::FindBestSpeed<Mode>(one, low, high, options);
                           },
                           [one, options](double a, double b) {
                               return experiment::CompareSpeeds<Mode>(one, a, b, options);
                           }};
    });
}

template <class Mode>
std::string BestOf(const typename Mode::Plan& plan, int jobs, const std::atomic<bool>* cancel)
{
    return BestLines(Curves<Mode>(plan, jobs, cancel), plan.repeats, Mode::kUnit, cancel);
}

template <class Mode>
std::string CompareOf(const typename Mode::Plan& plan, std::pair<double, double> speeds, int jobs,
                      const std::atomic<bool>* cancel)
{
    return CompareText(Curves<Mode>(plan, jobs, cancel), speeds, plan.repeats, Mode::kUnit, cancel);
}

// Every crossing's water of a one-point plan, in seed order.
std::vector<double> WaterOf(const experiment::WaterPlan& plan, const experiment::WaterRunOptions& options)
{
    std::vector<double> water;
    experiment::WaterRunOptions run = options;
    run.onCrossing = [&water](const experiment::WaterCrossingResult& result) { water.push_back(result.taken.Total()); };
    if (experiment::RunWaterSweep(plan, run).cancelled)
        throw std::runtime_error("the comparison was cancelled");
    return water;
}

} // namespace

std::string CompareBodiesLines(const experiment::WaterPlan& plan,
                               const std::pair<SweepCommand::BodyAtSpeed, SweepCommand::BodyAtSpeed>& sides, int jobs,
                               const std::atomic<bool>* cancel)
{
    if (plan.repeats < 2)
        throw UsageError("--compare needs two crossings or more a speed (--repeats)");
    experiment::WaterRunOptions options;
    options.jobs = jobs;
    options.cancel = cancel;
    // Each curve of the other lists once: the speeds are the comparison's own.
    std::vector<experiment::WaterPoint> curves;
    for (const experiment::WaterPoint& point : plan.points)
        if (std::none_of(curves.begin(), curves.end(),
                         [&](const experiment::WaterPoint& known) { return experiment::SameWaterCurve(known, point); }))
            curves.push_back(point);
    std::string text;
    for (const experiment::WaterPoint& like : curves) {
        if (cancel && cancel->load())
            break;
        std::vector<double> water[2];
        std::string names[2];
        const SweepCommand::BodyAtSpeed* side[2] = {&sides.first, &sides.second};
        for (int k = 0; k < 2; ++k) {
            experiment::WaterPlan one = OneCurve(plan, like);
            experiment::WaterPoint& point = one.points.front();
            point.personSpeed = side[k]->speed;
            point.body3d = std::make_shared<const bodies::Body3D>(
                bodies::BuiltIn(*bodies::BuiltInNamed(side[k]->body), like.body.height));
            if (const std::optional<experiment::Refusal> bad = experiment::CheckWaterPlan(one))
                throw UsageError("--compare: " + bad->reason);
            water[k] = WaterOf(one, options);
            names[k] = side[k]->body + " at " + FormatNumber(side[k]->speed) + " m/s";
        }
        const experiment::SpeedDifference d =
            experiment::ComparePaired(sides.first.speed, water[0], sides.second.speed, water[1]);
        const double first = sides.first.speed > sides.second.speed ? d.fasterMean : d.slowerMean;
        const double second = sides.first.speed > sides.second.speed ? d.slowerMean : d.fasterMean;
        experiment::WaterPoint described = like;
        described.body3d.reset();
        std::string rest = Describe(described);
        rest = rest.substr(rest.find(", ") + 2); // the rain and the winds, without the box's name
        text += names[0] + " against " + names[1] + " (" + FormatNumber(like.body.height) + " m, " + rest + "): " +
            Difference(d, "mL") + "; " + sides.second.body + "/" + sides.first.body + " " +
            Fixed(first > 0.0 ? second / first : 0.0, 3) + ": ";
        text += d.FasterDrier()   ? "the faster is drier beyond doubt\n"
              : d.SlowerDrier()   ? "the slower is drier beyond doubt\n"
                                  : "neither is drier beyond doubt\n";
    }
    return text;
}

std::string BestSpeedLines(const experiment::WaterPlan& plan, int jobs, const std::atomic<bool>* cancel)
{
    return BestOf<experiment::WaterMode>(plan, jobs, cancel);
}

std::string CompareLines(const experiment::WaterPlan& plan, std::pair<double, double> speeds, int jobs,
                         const std::atomic<bool>* cancel)
{
    return CompareOf<experiment::WaterMode>(plan, speeds, jobs, cancel);
}

std::string BestSpeedLines(const experiment::SweepPlan& plan, int jobs, const std::atomic<bool>* cancel)
{
    return BestOf<experiment::HitsMode>(plan, jobs, cancel);
}

std::string CompareLines(const experiment::SweepPlan& plan, std::pair<double, double> speeds, int jobs,
                         const std::atomic<bool>* cancel)
{
    return CompareOf<experiment::HitsMode>(plan, speeds, jobs, cancel);
}

} // namespace sweep
