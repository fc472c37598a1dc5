#pragma once

#include "experiment/FewestMark.h"
#include "plot/Chart.h"

#include <QString>
#include <QStringList>

#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

// What both modes' charts do alike with their curves (CurvesBySettings): the points with
// their 95 % intervals, the speeds the theory is sampled at, the fewest marked only beyond
// noise, and the naming of the series by the settings that tell them apart. A mode's
// chart supplies its settings' texts and its theory.

namespace plot {

// Evenly spaced in 1 / speed, where hits and water are nearly straight: dense at the slow
// end, where the curve bends most; `to` exactly, not through the reciprocals.
inline double SpeedAt(double from, double to, int index, int count)
{
    if (count == 1 || index == 0)
        return from;
    if (index == count - 1)
        return to;
    const double share = static_cast<double>(index) / (count - 1);
    return 1.0 / (1.0 / from + (1.0 / to - 1.0 / from) * share);
}

// A curve's summaries as points; one crossing has no interval: its bar is the point itself.
template <class Summary>
std::vector<ChartPoint> IntervalPoints(const std::vector<const Summary*>& points)
{
    std::vector<ChartPoint> chartPoints;
    for (const Summary* point : points) {
        const double low = std::isfinite(point->low95) ? point->low95 : point->mean;
        const double high = std::isfinite(point->high95) ? point->high95 : point->mean;
        chartPoints.push_back({point->settings.personSpeed, point->mean, low, high});
    }
    return chartPoints;
}

// The series' fewest, marked only where it lies below its neighbours beyond noise
// (experiment::FindFewest) among the points `whole` accepts (a point under way is drawn
// but never marked); its speed then goes into the label, through `at` ("fewest at %1
// m/s"), rather than beside the point, where the fewest of several curves would cover
// each other.
template <class Summary, class Whole>
void MarkFewest(ChartSeries& series, const std::vector<const Summary*>& points, const Whole& whole, const QString& at)
{
    std::vector<experiment::CurvePoint> curvePoints;
    std::vector<std::size_t> shown; // the series' point of each curve point
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!whole(*points[i]))
            continue;
        curvePoints.push_back({points[i]->settings.personSpeed, points[i]->mean, points[i]->standardError,
                               points[i]->count});
        shown.push_back(i);
    }
    if (!curvePoints.empty()) {
        if (const std::optional<std::size_t> marked = experiment::FindFewest(curvePoints).marked)
            series.markedPoint = shown[*marked];
    }
    if (series.markedPoint && series.points.size() > 1)
        series.label += QStringLiteral(" (%1)").arg(at.arg(QString::number(series.points[*series.markedPoint].x, 'g', 12)));
}

// How the series are named: each setting's text (in order, the first the one a lone
// series is named by); a text all curves share goes into the subtitle (the first only when
// there are several curves), the others into each series' label.
template <class Point>
struct SeriesNames {
    QString subtitle;
    std::vector<QString> labels; // one per curve
};

template <class Curve, class Point = decltype(Curve::like)>
SeriesNames<Point> NameSeries(const std::vector<Curve>& curves,
                              const std::vector<std::function<QString(const Point&)>>& parts, const QString& note,
                              const QString& separator)
{
    std::vector<bool> shared(parts.size(), true);
    for (std::size_t p = 0; p < parts.size(); ++p) {
        for (const Curve& curve : curves)
            shared[p] = shared[p] && parts[p](curve.like) == parts[p](curves.front().like);
    }
    QStringList subtitle;
    if (!curves.empty()) {
        for (std::size_t p = 0; p < parts.size(); ++p) {
            if (shared[p] && (curves.size() > 1 || p > 0))
                subtitle << parts[p](curves.front().like);
        }
    }
    if (!note.isEmpty())
        subtitle << note;
    SeriesNames<Point> names;
    names.subtitle = subtitle.join(separator);
    for (const Curve& curve : curves) {
        QStringList label;
        for (std::size_t p = 0; p < parts.size(); ++p) {
            if (!shared[p] || (curves.size() == 1 && p == 0))
                label << parts[p](curve.like);
        }
        names.labels.push_back(label.join(separator));
    }
    return names;
}

} // namespace plot
