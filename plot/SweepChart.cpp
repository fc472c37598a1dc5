#include "plot/SweepChart.h"

#include "experiment/FewestMark.h"
#include "experiment/Theory.h"

#include "plot/CurvesBySettings.h"
#include "plot/ModeSeries.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>

namespace plot {
namespace {

// Enough samples that the theory reads as a curve at any picture size. The step's
// expectation replays a crossing for each value, so it gets fewer, and passes through
// the values of the swept speeds themselves.
constexpr int kCurveSamples = 160;
constexpr int kStepModelSamples = 40;

using Curve = CurveOf<experiment::PointSummary>;

std::vector<Curve> CurvesOf(const std::vector<experiment::PointSummary>& summaries)
{
    return CurvesBySettings<Curve>(summaries, [](const auto& a, const auto& b) { return experiment::SameCurve(a, b); });
}

QString ViewText(const experiment::PointSettings& point, const ChartTexts& texts)
{
    return texts.view.arg(point.width).arg(point.height);
}

ChartSeries SeriesOf(const Curve& curve, int stepMs, const QString& label, const ChartTexts& texts,
                     const std::function<bool(const experiment::PointSummary&)>& markable)
{
    ChartSeries series;
    series.points = IntervalPoints(curve.points);
    const double from = curve.points.front()->settings.personSpeed;
    const double to = curve.points.back()->settings.personSpeed;

    ChartCurve theory{texts.theoryCurve, LineStyle::Dashed, {}};
    const int samples = to > from ? kCurveSamples : 1;
    for (int i = 0; i < samples; ++i) {
        experiment::PointSettings at = curve.like;
        at.personSpeed = SpeedAt(from, to, i, samples);
        theory.samples.emplace_back(at.personSpeed, experiment::SteadyDensityHits(at, stepMs));
    }
    ChartCurve step{texts.stepCurve, LineStyle::Solid, {}};
    const int stepSamples = to > from ? kStepModelSamples : 1;
    for (int i = 0; i < stepSamples; ++i) {
        experiment::PointSettings at = curve.like;
        at.personSpeed = SpeedAt(from, to, i, stepSamples);
        step.samples.emplace_back(at.personSpeed, experiment::Predict(at, stepMs).stepModel);
    }
    for (const experiment::PointSummary* point : curve.points)
        step.samples.emplace_back(point->settings.personSpeed, point->stepModel.predicted);
    std::stable_sort(step.samples.begin(), step.samples.end(),
                     [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    // The step's expectation is drawn where it is a number (with and without wind).
    const bool stepKnown = std::any_of(step.samples.begin(), step.samples.end(),
                                       [](const QPointF& sample) { return std::isfinite(sample.y()); });
    if (stepKnown)
        series.curves.push_back(std::move(step));
    series.curves.push_back(std::move(theory));

    series.label = label;
    MarkFewest(series, curve.points,
               [&markable](const experiment::PointSummary& point) { return !markable || markable(point); },
               texts.fewestAt);
    return series;
}

} // namespace

Chart MakeSweepChart(const std::vector<experiment::PointSummary>& summaries, int stepMs, const QString& note,
                     const ChartTexts& texts,
                     const std::function<bool(const experiment::PointSummary&)>& markable)
{
    const std::vector<Curve> curves = CurvesOf(summaries);
    // Named by rain (a lone series too), amount, wind and view.
    const std::vector<std::function<QString(const experiment::PointSettings&)>> parts = {
        [&texts](const experiment::PointSettings& p) { return texts.rain.arg(SettingText(p.rainSpeed)); },
        [&texts](const experiment::PointSettings& p) { return texts.amount.arg(p.rainAmount); },
        [&texts](const experiment::PointSettings& p) { return WindText(p.windSpeed, texts); },
        [&texts](const experiment::PointSettings& p) { return ViewText(p, texts); }};
    const SeriesNames names = NameSeries(curves, parts, note, texts.separator);

    Chart chart = ChartFrame(texts, names.subtitle);
    for (std::size_t i = 0; i < curves.size(); ++i)
        chart.series.push_back(SeriesOf(curves[i], stepMs, names.labels[i], texts, markable));
    return chart;
}

} // namespace plot
