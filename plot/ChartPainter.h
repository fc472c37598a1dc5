#pragma once

#include "plot/AxisScale.h"
#include "plot/Chart.h"

#include <QColor>
#include <QFont>
#include <QRectF>

#include <cstddef>
#include <vector>

class QPainter;
class QPaintDevice;

namespace plot {

// How a chart looks. Sizes follow the font's pixel size, so one style reads the same on
// a 1200-pixel picture and in a window.
struct ChartStyle {
    QFont font;
    QColor background{Qt::white};
    QColor text{0x20, 0x20, 0x20};
    QColor secondaryText{0x55, 0x55, 0x55};
    QColor grid{0xE4, 0xE4, 0xE4};
    QColor frame{0x80, 0x80, 0x80};
    std::vector<QColor> palette; // series colours, reused in turn
};

// The chart font: the application's face, with a Hangul-capable face behind it for
// characters the first lacks. Needs a QGuiApplication.
QFont ChartFont(double pixelSize);

// A palette that colour-blind readers can tell apart, on a white background, and the
// chart font at `fontPixelSize`.
ChartStyle DefaultChartStyle(double fontPixelSize = 15.0);

// One line of the legend: a series (its colour and marker), a kind of curve (its line
// style, in grey), or the marked point.
struct LegendEntry {
    enum class Kind { Series, Curve, Mark };
    Kind kind = Kind::Series;
    QString text;
    std::size_t series = 0;               // for Kind::Series
    LineStyle style = LineStyle::Solid;   // for Kind::Curve
    QRectF rect;                          // where it is drawn
};

// Where everything goes inside the area given to PaintChart, and how data map to pixels.
// A window can use it to find what lies under the mouse.
struct ChartLayout {
    QRectF area;
    QRectF title;
    QRectF subtitle;
    QRectF plot; // the data area, inside the axes
    QRectF legend;
    AxisScale x;
    AxisScale y;
    std::vector<LegendEntry> legendEntries;
    // The marked points' texts, one per series with a marked point and a text: placed
    // where they hide no point, interval, curve or other text when the plot has room.
    struct MarkText {
        std::size_t series = 0;
        QRectF rect;
    };
    std::vector<MarkText> markTexts;
    bool empty = true; // nothing to draw but the axes and the empty text

    QPointF Map(double dataX, double dataY) const;
};

// `device` gives the font metrics (the painter's device when painting); none means the
// screen's.
ChartLayout LayoutChart(const Chart& chart, const QRectF& area, const ChartStyle& style,
                        QPaintDevice* device = nullptr);

// Draws the whole chart into `area`: background, title and parameters, axes with ticks
// and units, grid, curves, points with their intervals, the marked point and the legend.
// A window calls it from its paintEvent with its own rectangle and a style made from its
// font; a chart that grows while it is shown can fix its axes' ranges (ChartAxis) so that
// points that arrive do not move the others.
void PaintChart(QPainter& painter, const QRectF& area, const Chart& chart, const ChartStyle& style);

// The colour and marker of series `index`.
QColor SeriesColour(const ChartStyle& style, std::size_t index);

} // namespace plot
