#include "plot/WaterChart.h"

#include "experiment/FewestMark.h"
#include "experiment/PointBody.h"
#include "experiment/WaterTheory.h"
#include "plot/SweepChart.h"

#include "plot/CurvesBySettings.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>

namespace plot {
namespace {

constexpr int kCurveSamples = 160;

struct Curve {
    experiment::WaterPoint like;
    std::vector<const experiment::WaterSummary*> points; // by speed
};

std::vector<Curve> CurvesOf(const std::vector<experiment::WaterSummary>& summaries)
{
    return CurvesBySettings<Curve>(summaries, [](const auto& a, const auto& b) { return experiment::SameWaterCurve(a, b); });
}

// The texts that tell one curve's settings, each with the key that decides whether
// curves differ in it.
struct Part {
    std::function<QString(const experiment::WaterPoint&)> text;
};

// The body's shape, its lean and its umbrella.
QString ShapeText(const experiment::WaterPoint& p, const WaterChartTexts& texts)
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

std::vector<Part> PartsOf(const WaterChartTexts& texts)
{
    const auto wind = [&texts](double s) {
        if (s == 0.0)
            return texts.noWind;
        return (s > 0 ? texts.tailWind : texts.headWind).arg(SettingText(std::abs(s)));
    };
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
        {[wind](const experiment::WaterPoint& p) { return wind(p.windSpeed); }},
        {[&texts](const experiment::WaterPoint& p) { return texts.crossWind.arg(SettingText(p.crossWind)); }},
    };
}

// Evenly spaced in 1 / speed, where the water is nearly straight.
double SpeedAt(double from, double to, int index, int count)
{
    if (count == 1 || index == 0)
        return from;
    if (index == count - 1)
        return to;
    const double share = static_cast<double>(index) / (count - 1);
    return 1.0 / (1.0 / from + (1.0 / to - 1.0 / from) * share);
}

ChartSeries SeriesOf(const Curve& curve, const QString& label, const WaterChartTexts& texts)
{
    ChartSeries series;
    for (const experiment::WaterSummary* point : curve.points) {
        const double low = std::isfinite(point->low95) ? point->low95 : point->mean;
        const double high = std::isfinite(point->high95) ? point->high95 : point->mean;
        series.points.push_back({point->settings.personSpeed, point->mean, low, high});
    }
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
    // Marked only where it lies below its neighbours beyond noise.
    std::vector<experiment::CurvePoint> curvePoints;
    for (const experiment::WaterSummary* point : curve.points)
        curvePoints.push_back({point->settings.personSpeed, point->mean, point->standardError, point->count});
    series.markedPoint = experiment::FindFewest(curvePoints).marked;
    series.label = label;
    if (series.markedPoint && series.points.size() > 1) {
        const ChartPoint& least = series.points[*series.markedPoint];
        series.label += QStringLiteral(" (%1)").arg(texts.leastAt.arg(SettingText(least.x)));
        if (!texts.markText.isEmpty())
            series.markText = texts.markText.arg(SettingText(least.x), QString::number(least.y, 'f', 2),
                                                 QString::number(least.low, 'f', 2), QString::number(least.high, 'f', 2));
    }
    return series;
}

} // namespace

Chart MakeWaterChart(const std::vector<experiment::WaterSummary>& summaries, const QString& note,
                     const WaterChartTexts& texts)
{
    const std::vector<Curve> curves = CurvesOf(summaries);
    const std::vector<Part> parts = PartsOf(texts);
    std::vector<bool> shared(parts.size(), true);
    for (std::size_t p = 0; p < parts.size(); ++p) {
        for (const Curve& curve : curves)
            shared[p] = shared[p] && parts[p].text(curve.like) == parts[p].text(curves.front().like);
    }

    Chart chart;
    chart.title = texts.title;
    QStringList subtitle;
    if (!curves.empty()) {
        for (std::size_t p = 0; p < parts.size(); ++p) {
            if (shared[p] && (curves.size() > 1 || p > 0))
                subtitle << parts[p].text(curves.front().like);
        }
    }
    if (!note.isEmpty())
        subtitle << note;
    chart.subtitle = subtitle.join(texts.separator);
    chart.emptyText = texts.emptyText;
    chart.markLegend = texts.markLegend;
    chart.x = {texts.xTitle, texts.xUnit, {}, {}};
    chart.y = {texts.yTitle, texts.yUnit, {}, {}};
    for (const Curve& curve : curves) {
        // A series is named by what tells it from the others; a lone series by its rain.
        QStringList label;
        for (std::size_t p = 0; p < parts.size(); ++p) {
            if (!shared[p] || (curves.size() == 1 && p == 0))
                label << parts[p].text(curve.like);
        }
        chart.series.push_back(SeriesOf(curve, label.join(texts.separator), texts));
    }
    return chart;
}

} // namespace plot
