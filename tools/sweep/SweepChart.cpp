#include "tools/sweep/SweepChart.h"

#include "experiment/Theory.h"
#include "tools/sweep/ValueList.h"

#include <algorithm>

namespace sweep {
namespace {

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// Enough samples that the theory reads as a curve at any picture size. The step's
// expectation replays a crossing for each value, so it gets fewer, and passes through
// the values of the swept speeds themselves.
constexpr int kCurveSamples = 160;
constexpr int kStepModelSamples = 40;

struct Curve {
    experiment::PointSettings like;
    std::vector<const experiment::PointSummary*> points;
};

std::vector<Curve> CurvesOf(const std::vector<experiment::PointSummary>& summaries)
{
    std::vector<Curve> curves;
    for (const experiment::PointSummary& summary : summaries) {
        auto curve = std::find_if(curves.begin(), curves.end(), [&](const Curve& known) {
            return experiment::SameCurve(known.like, summary.settings);
        });
        if (curve == curves.end()) {
            curves.push_back({summary.settings, {}});
            curve = std::prev(curves.end());
        }
        curve->points.push_back(&summary);
    }
    for (Curve& curve : curves) {
        std::stable_sort(curve.points.begin(), curve.points.end(), [](const auto* a, const auto* b) {
            return a->settings.personSpeed < b->settings.personSpeed;
        });
    }
    return curves;
}

template <class Value>
bool AllSame(const std::vector<Curve>& curves, Value (*of)(const experiment::PointSettings&))
{
    return std::all_of(curves.begin(), curves.end(), [&](const Curve& curve) { return of(curve.like) == of(curves.front().like); });
}

double RainOf(const experiment::PointSettings& point) { return point.rainSpeed; }
double WindOf(const experiment::PointSettings& point) { return point.windSpeed; }
int AmountOf(const experiment::PointSettings& point) { return point.rainAmount; }
long long ViewOf(const experiment::PointSettings& point) { return (static_cast<long long>(point.width) << 32) | point.height; }

std::string WindText(double wind)
{
    if (wind == 0.0)
        return "no wind";
    return (wind > 0 ? "tail wind " : "head wind ") + FormatNumber(std::abs(wind)) + " m/s";
}

std::string ViewText(const experiment::PointSettings& point)
{
    return "view " + std::to_string(point.width) + " x " + std::to_string(point.height) + " pixels";
}

} // namespace

plot::Chart MakeSweepChart(const experiment::SweepPlan& plan, const std::vector<experiment::PointSummary>& summaries,
                           const std::string& heading)
{
    const std::vector<Curve> curves = CurvesOf(summaries);
    const bool oneRain = curves.empty() || AllSame(curves, RainOf);
    const bool oneWind = curves.empty() || AllSame(curves, WindOf);
    const bool oneAmount = curves.empty() || AllSame(curves, AmountOf);
    const bool oneView = curves.empty() || AllSame(curves, ViewOf);

    plot::Chart chart;
    chart.title = QStringLiteral("Rain hits against walking speed");
    std::string subtitle;
    if (!curves.empty()) {
        const experiment::PointSettings& first = curves.front().like;
        if (oneRain)
            subtitle += "rain " + FormatNumber(first.rainSpeed) + " m/s, ";
        if (oneAmount)
            subtitle += "amount " + std::to_string(first.rainAmount) + ", ";
        if (oneWind)
            subtitle += WindText(first.windSpeed) + ", ";
        if (oneView)
            subtitle += ViewText(first) + " (10 m), ";
    }
    subtitle += std::to_string(plan.repeats) + (plan.repeats == 1 ? " crossing" : " crossings") + " per point, step " +
                std::to_string(plan.stepMs) + " ms, seed " + std::to_string(plan.baseSeed) +
                "; bars: 95 % interval of the mean. " + heading;
    chart.subtitle = Text(subtitle);
    chart.emptyText = QStringLiteral("no crossing finished");
    chart.markLegend = QStringLiteral("fewest hits of a series");
    chart.x = {QStringLiteral("person speed"), QStringLiteral("m/s"), {}, {}};
    chart.y = {QStringLiteral("mean hits per crossing"), QStringLiteral("drops"), {}, {}};

    for (const Curve& curve : curves) {
        plot::ChartSeries series;
        std::string label;
        if (!oneRain || curves.size() == 1)
            label += "rain " + FormatNumber(curve.like.rainSpeed) + " m/s, ";
        if (!oneAmount)
            label += "amount " + std::to_string(curve.like.rainAmount) + ", ";
        if (!oneWind)
            label += WindText(curve.like.windSpeed) + ", ";
        if (!oneView)
            label += ViewText(curve.like) + ", ";
        if (label.size() >= 2)
            label.resize(label.size() - 2);
        series.label = Text(label.empty() ? "simulated" : label);

        std::vector<double> means;
        for (const experiment::PointSummary* point : curve.points) {
            const double low = std::isfinite(point->low95) ? point->low95 : point->mean;
            const double high = std::isfinite(point->high95) ? point->high95 : point->mean;
            series.points.push_back({point->settings.personSpeed, point->mean, low, high});
        }
        const double from = curve.points.front()->settings.personSpeed;
        const double to = curve.points.back()->settings.personSpeed;
        plot::ChartCurve step{QStringLiteral("step's expectation"), plot::LineStyle::Solid, {}};
        plot::ChartCurve theory{QStringLiteral("2-D theory, steady density"), plot::LineStyle::Dashed, {}};
        // Evenly spaced in 1 / speed, where the hits are nearly straight: dense at the
        // slow end, where the curve bends most.
        const auto speedAt = [from, to](int i, int count) {
            if (count == 1)
                return from;
            const double share = static_cast<double>(i) / (count - 1);
            return 1.0 / (1.0 / from + (1.0 / to - 1.0 / from) * share);
        };
        const int samples = to > from ? kCurveSamples : 1;
        for (int i = 0; i < samples; ++i) {
            experiment::PointSettings at = curve.like;
            at.personSpeed = speedAt(i, samples);
            theory.samples.emplace_back(at.personSpeed, experiment::SteadyDensityHits(at, plan.stepMs));
        }
        const int stepSamples = to > from ? kStepModelSamples : 1;
        for (int i = 0; i < stepSamples; ++i) {
            experiment::PointSettings at = curve.like;
            at.personSpeed = speedAt(i, stepSamples);
            step.samples.emplace_back(at.personSpeed, experiment::Predict(at, plan.stepMs).stepModel);
        }
        for (const experiment::PointSummary* point : curve.points)
            step.samples.emplace_back(point->settings.personSpeed, point->stepModel.predicted);
        std::stable_sort(step.samples.begin(), step.samples.end(),
                         [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
        const bool stepKnown = std::any_of(step.samples.begin(), step.samples.end(),
                                           [](const QPointF& sample) { return std::isfinite(sample.y()); });
        if (stepKnown)
            series.curves.push_back(std::move(step));
        series.curves.push_back(std::move(theory));

        // The fewest hits' speed goes into the legend rather than beside the point: the
        // fewest of several curves often lie at the same speed, where texts would cover
        // the points.
        series.markedPoint = plot::LowestPoint(series.points);
        if (series.markedPoint && series.points.size() > 1)
            series.label += Text(" (fewest at " + FormatNumber(series.points[*series.markedPoint].x) + " m/s)");
        chart.series.push_back(std::move(series));
    }
    return chart;
}

} // namespace sweep
