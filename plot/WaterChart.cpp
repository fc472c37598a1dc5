#include "plot/WaterChart.h"

#include "experiment/FewestMark.h"
#include "experiment/PointBody.h"
#include "experiment/WaterTheory.h"

#include "plot/CurvesBySettings.h"
#include "plot/ModeSeries.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>

namespace plot {
namespace {

constexpr int kCurveSamples = 160;

using Curve = CurveOf<experiment::WaterSummary>;

std::vector<Curve> CurvesOf(const std::vector<experiment::WaterSummary>& summaries)
{
    return CurvesBySettings<Curve>(summaries, [](const auto& a, const auto& b) { return experiment::SameWaterCurve(a, b); });
}

// The body's shape, its lean and its umbrella.
QString ShapeText(const experiment::WaterPoint& p, const ChartTexts& texts)
{
    QString text = p.shape == experiment::BodyShapeKind::Ellipse ? texts.ellipse
        : p.shape == experiment::BodyShapeKind::Figure           ? texts.figure
                                                                 : texts.box;
    if (p.lean != 0.0)
        text += texts.separator + texts.lean.arg(SettingText(p.lean));
    if (p.umbrellaRadius > 0.0)
        text += texts.separator + texts.umbrella.arg(SettingText(p.umbrellaRadius), SettingText(p.umbrellaHeight));
    return text;
}

// The texts that tell one curve's settings, the rain rate first.
std::vector<std::function<QString(const experiment::WaterPoint&)>> PartsOf(const ChartTexts& texts)
{
    return {
        {[&texts](const experiment::WaterPoint& p) { return texts.rainRate.arg(SettingText(p.rainRate)); }},
        {[&texts](const experiment::WaterPoint& p) {
            return p.dropDiameter > 0.0 ? texts.dropSize.arg(SettingText(p.dropDiameter)) : texts.marshallPalmer;
        }},
        {[&texts](const experiment::WaterPoint& p) {
            return texts.body.arg(SettingText(p.body.height), SettingText(p.body.depth), SettingText(p.body.breadth));
        }},
        {[&texts](const experiment::WaterPoint& p) { return ShapeText(p, texts); }},
        {[&texts](const experiment::WaterPoint& p) { return texts.distance.arg(SettingText(p.distance)); }},
        {[&texts](const experiment::WaterPoint& p) { return WindText(p.windSpeed, texts); }},
        {[&texts](const experiment::WaterPoint& p) { return texts.crossWind.arg(SettingText(p.crossWind)); }},
    };
}

ChartSeries SeriesOf(const Curve& curve, const QString& label, const ChartTexts& texts,
                     const std::function<bool(const experiment::WaterSummary&)>& markable)
{
    ChartSeries series;
    series.points = IntervalPoints(curve.points);
    const double from = curve.points.front()->settings.personSpeed;
    const double to = curve.points.back()->settings.personSpeed;
    ChartCurve theory{experiment::IsPlainBox(curve.like) ? texts.theoryCurve : texts.shapeTheoryCurve,
                      LineStyle::Dashed, {}};
    const experiment::DropSizeDistribution rain = experiment::RainOf(curve.like);
    const int samples = to > from ? kCurveSamples : 1;
    for (int i = 0; i < samples; ++i) {
        experiment::WaterPoint at = curve.like;
        at.personSpeed = SpeedAt(from, to, i, samples);
        theory.samples.emplace_back(at.personSpeed, experiment::PredictPointWater(at, rain).Total());
    }
    series.curves.push_back(std::move(theory));
    series.label = label;
    MarkFewest(series, curve.points,
               [&markable](const experiment::WaterSummary& point) { return !markable || markable(point); },
               texts.fewestAt);
    if (series.markedPoint && series.points.size() > 1) {
        const ChartPoint& least = series.points[*series.markedPoint];
        if (!texts.markText.isEmpty())
            series.markText = texts.markText.arg(SettingText(least.x), QString::number(least.y, 'f', 2),
                                                 QString::number(least.low, 'f', 2), QString::number(least.high, 'f', 2));
    }
    return series;
}

} // namespace

Chart MakeWaterChart(const std::vector<experiment::WaterSummary>& summaries, const QString& note,
                     const ChartTexts& texts,
                     const std::function<bool(const experiment::WaterSummary&)>& markable)
{
    const std::vector<Curve> curves = CurvesOf(summaries);
    const SeriesNames names = NameSeries(curves, PartsOf(texts), note, texts.separator);
    Chart chart = ChartFrame(texts, names.subtitle);
    for (std::size_t i = 0; i < curves.size(); ++i)
        chart.series.push_back(SeriesOf(curves[i], names.labels[i], texts, markable));
    return chart;
}

} // namespace plot
