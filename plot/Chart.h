#pragma once

#include <QPointF>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace plot {

// One measured point: a mean and the interval around it (for a sweep, the 95 % interval
// of the mean). `low` and `high` are in the units of `y`; a point with no interval has
// both equal to `y`.
struct ChartPoint {
    double x = 0.0;
    double y = 0.0;
    double low = 0.0;
    double high = 0.0;
};

enum class LineStyle { Solid, Dashed, Dotted };

// A curve drawn through its samples in the colour of its series, such as a prediction
// sampled densely over the series' range. Curves of every series that share a label
// share one legend entry, which shows the line style in grey.
struct ChartCurve {
    QString label;
    LineStyle style = LineStyle::Solid;
    std::vector<QPointF> samples;
};

// What belongs to one setting: its points, its curves, and optionally one point singled
// out (the fewest hits) with a short text beside it.
struct ChartSeries {
    QString label;
    std::vector<ChartPoint> points;
    std::vector<ChartCurve> curves;
    std::optional<std::size_t> markedPoint; // index into points
    QString markText;
};

// An axis: its title and unit, shown as "title (unit)", and optionally a fixed range. A
// range left open is fitted to the data (from zero when the data are all positive).
struct ChartAxis {
    QString title;
    QString unit;
    std::optional<double> from;
    std::optional<double> to;
};

// Everything a chart shows. All texts come from the caller, so the same chart can be
// labelled in English for the command-line tool and in Korean for the program's window.
struct Chart {
    QString title;
    QString subtitle;  // the parameters; wrapped to the chart's width
    QString emptyText;  // shown in the plot area when no series has a point or a curve
    QString markLegend; // the legend's entry for the marked points, such as "fewest hits"
    ChartAxis x;
    ChartAxis y;
    std::vector<ChartSeries> series;
};

// The index of the point with the smallest y, or none for no points. The first of equal
// ones wins, so the choice does not depend on anything but the points' order.
std::optional<std::size_t> LowestPoint(const std::vector<ChartPoint>& points);

} // namespace plot
