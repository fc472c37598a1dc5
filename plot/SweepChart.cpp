#include "plot/SweepChart.h"

#include "experiment/FewestMark.h"
#include "experiment/Theory.h"

#include "plot/CurvesBySettings.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace plot {
namespace {

// Enough samples that the theory reads as a curve at any picture size. The step's
// expectation replays a crossing for each value, so it gets fewer, and passes through
// the values of the swept speeds themselves.
constexpr int kCurveSamples = 160;
constexpr int kStepModelSamples = 40;

struct Curve {
    experiment::PointSettings like;
    std::vector<const experiment::PointSummary*> points; // by speed
};

std::vector<Curve> CurvesOf(const std::vector<experiment::PointSummary>& summaries)
{
    return CurvesBySettings<Curve>(summaries, [](const auto& a, const auto& b) { return experiment::SameCurve(a, b); });
}

template <class Value>
bool AllSame(const std::vector<Curve>& curves, Value (*of)(const experiment::PointSettings&))
{
    return std::all_of(curves.begin(), curves.end(),
                       [&](const Curve& curve) { return of(curve.like) == of(curves.front().like); });
}

double RainOf(const experiment::PointSettings& point) { return point.rainSpeed; }
double WindOf(const experiment::PointSettings& point) { return point.windSpeed; }
int AmountOf(const experiment::PointSettings& point) { return point.rainAmount; }
long long ViewOf(const experiment::PointSettings& point)
{
    return static_cast<long long>(point.width) * 1'000'000'000LL + point.height;
}

QString WindText(double wind, const SweepChartTexts& texts)
{
    if (wind == 0.0)
        return texts.noWind;
    return (wind > 0 ? texts.tailWind : texts.headWind).arg(SettingText(std::abs(wind)));
}

QString ViewText(const experiment::PointSettings& point, const SweepChartTexts& texts)
{
    return texts.view.arg(point.width).arg(point.height);
}

// Evenly spaced in 1 / speed, where the hits are nearly straight: dense at the slow end,
// where the curve bends most.
double SpeedAt(double from, double to, int index, int count)
{
    if (count == 1 || index == 0)
        return from;
    if (index == count - 1)
        return to; // exactly, not through the reciprocals
    const double share = static_cast<double>(index) / (count - 1);
    return 1.0 / (1.0 / from + (1.0 / to - 1.0 / from) * share);
}

bool Whole(const experiment::PointSummary& point, const std::vector<std::size_t>& planned)
{
    return point.point >= planned.size() || point.count >= planned[point.point];
}

ChartSeries SeriesOf(const Curve& curve, int stepMs, const QStringList& labelParts, const SweepChartTexts& texts,
                     const std::vector<std::size_t>& planned)
{
    ChartSeries series;
    for (const experiment::PointSummary* point : curve.points) {
        const double low = std::isfinite(point->low95) ? point->low95 : point->mean;
        const double high = std::isfinite(point->high95) ? point->high95 : point->mean;
        series.points.push_back({point->settings.personSpeed, point->mean, low, high});
    }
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

    // The fewest hits' speed goes into the label rather than beside the point: the
    // fewest of several curves often lie at one speed, where texts would cover points.
    QStringList label = labelParts;
    std::vector<experiment::CurvePoint> curvePoints;
    std::vector<std::size_t> shown; // the series' point of each curve point
    for (std::size_t i = 0; i < curve.points.size(); ++i) {
        const experiment::PointSummary* point = curve.points[i];
        if (!Whole(*point, planned))
            continue;
        curvePoints.push_back({point->settings.personSpeed, point->mean, point->standardError, point->count});
        shown.push_back(i);
    }
    if (!curvePoints.empty()) {
        if (const std::optional<std::size_t> marked = experiment::FindFewest(curvePoints).marked)
            series.markedPoint = shown[*marked];
    }
    series.label = label.join(texts.separator);
    if (series.markedPoint && series.points.size() > 1)
        series.label += QStringLiteral(" (%1)").arg(texts.fewestAt.arg(SettingText(series.points[*series.markedPoint].x)));
    return series;
}

} // namespace

QString SettingText(double value)
{
    return QString::number(value, 'g', 12);
}

Chart MakeSweepChart(const std::vector<experiment::PointSummary>& summaries, int stepMs, const QString& note,
                     const SweepChartTexts& texts, const std::vector<std::size_t>& planned)
{
    const std::vector<Curve> curves = CurvesOf(summaries);
    const bool oneRain = curves.empty() || AllSame(curves, RainOf);
    const bool oneWind = curves.empty() || AllSame(curves, WindOf);
    const bool oneAmount = curves.empty() || AllSame(curves, AmountOf);
    const bool oneView = curves.empty() || AllSame(curves, ViewOf);

    Chart chart;
    chart.title = texts.title;
    QStringList shared;
    if (!curves.empty()) {
        const experiment::PointSettings& first = curves.front().like;
        if (oneRain && curves.size() > 1)
            shared << texts.rain.arg(SettingText(first.rainSpeed));
        if (oneAmount)
            shared << texts.amount.arg(first.rainAmount);
        if (oneWind)
            shared << WindText(first.windSpeed, texts);
        if (oneView)
            shared << ViewText(first, texts);
    }
    if (!note.isEmpty())
        shared << note;
    chart.subtitle = shared.join(texts.separator);
    chart.emptyText = texts.emptyText;
    chart.markLegend = texts.markLegend;
    chart.x = {texts.xTitle, texts.xUnit, {}, {}};
    chart.y = {texts.yTitle, texts.yUnit, {}, {}};

    for (const Curve& curve : curves) {
        // A series is named by what tells it from the others; a lone series by its rain.
        QStringList label;
        if (!oneRain || curves.size() == 1)
            label << texts.rain.arg(SettingText(curve.like.rainSpeed));
        if (!oneAmount)
            label << texts.amount.arg(curve.like.rainAmount);
        if (!oneWind)
            label << WindText(curve.like.windSpeed, texts);
        if (!oneView)
            label << ViewText(curve.like, texts);
        chart.series.push_back(SeriesOf(curve, stepMs, label, texts, planned));
    }
    return chart;
}

} // namespace plot
