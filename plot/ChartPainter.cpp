#include "plot/ChartPainter.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QLineF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace plot {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Lengths in units of the font's pixel size.
struct Metrics {
    double em;
    double margin;
    double markerRadius;
    double lineWidth;
    double capHalfWidth;
    double swatchWidth;

    explicit Metrics(const QFont& font)
        : em(font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0),
          margin(em),
          markerRadius(std::max(3.0, em * 0.3)),
          lineWidth(std::max(1.5, em * 0.12)),
          capHalfWidth(std::max(3.0, em * 0.3)),
          swatchWidth(em * 2.4)
    {
    }
};

QFont Scaled(const QFont& font, double factor, bool bold = false)
{
    QFont scaled = font;
    const Metrics metrics(font);
    scaled.setPixelSize(std::max(1, static_cast<int>(std::lround(metrics.em * factor))));
    scaled.setBold(bold);
    return scaled;
}

QFont TitleFont(const QFont& font) { return Scaled(font, 1.25, true); }
QFont SubtitleFont(const QFont& font) { return Scaled(font, 0.9); }
QFont TickFont(const QFont& font) { return Scaled(font, 0.9); }

QString AxisTitle(const ChartAxis& axis)
{
    if (axis.unit.isEmpty())
        return axis.title;
    if (axis.title.isEmpty())
        return axis.unit;
    return QStringLiteral("%1 (%2)").arg(axis.title, axis.unit);
}

struct DataRange {
    double minX = kInfinity;
    double maxX = -kInfinity;
    double minY = kInfinity;
    double maxY = -kInfinity;

    void AddX(double x)
    {
        if (!std::isfinite(x))
            return;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
    }
    void AddY(double y)
    {
        if (!std::isfinite(y))
            return;
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    bool Empty() const { return !(minX <= maxX) || !(minY <= maxY); }
};

DataRange RangeOf(const Chart& chart)
{
    DataRange range;
    for (const ChartSeries& series : chart.series) {
        for (const ChartPoint& point : series.points) {
            if (!std::isfinite(point.x) || !std::isfinite(point.y))
                continue;
            range.AddX(point.x);
            range.AddY(point.y);
            range.AddY(point.low);
            range.AddY(point.high);
        }
        for (const ChartCurve& curve : series.curves) {
            for (const QPointF& sample : curve.samples) {
                if (!std::isfinite(sample.x()) || !std::isfinite(sample.y()))
                    continue;
                range.AddX(sample.x());
                range.AddY(sample.y());
            }
        }
    }
    return range;
}

// Zero joins the range when that at most doubles it: hits against speed start at zero,
// a close-up of speeds 8 to 10 m/s does not.
void IncludeZeroWhenNear(double& low, double& high)
{
    if (low > 0.0 && low <= high - low)
        low = 0.0;
    else if (high < 0.0 && -high <= high - low)
        high = 0.0;
}

// The share of an axis beyond its data, at both ends together.
double Overrun(const AxisScale& scale, double low, double high)
{
    if (!(high > low))
        return 0.0;
    return (std::max(0.0, scale.to - high) + std::max(0.0, low - scale.from)) / (high - low);
}
constexpr double kMostOverrun = 0.12;

AxisScale ScaleFor(const ChartAxis& axis, double low, double high, double headroom, int targetTicks)
{
    if (axis.from && axis.to)
        return FixedScale(*axis.from, *axis.to, targetTicks);
    if (axis.from)
        low = *axis.from;
    if (axis.to)
        high = *axis.to;
    if (!axis.from && !axis.to)
        IncludeZeroWhenNear(low, high);
    if (!axis.to && high > low)
        high += (high - low) * headroom;
    AxisScale scale = NiceScale(low, high, targetTicks);
    // A round end far past the data (to 10 for speeds ending at 8, where a rough step of
    // 2.7 rounds up to 5) leaves part of the plot empty: a few more ticks may find a step
    // that ends near the data.
    for (int more = targetTicks + 1; more <= 2 * targetTicks && Overrun(scale, low, high) > kMostOverrun; ++more) {
        const AxisScale finer = NiceScale(low, high, more);
        if (Overrun(finer, low, high) < Overrun(scale, low, high))
            scale = finer;
    }
    if (axis.from || axis.to) {
        const double from = axis.from.value_or(scale.from);
        const double to = axis.to.value_or(scale.to);
        if (to > from)
            scale = FixedScale(from, to, targetTicks);
    }
    return scale;
}

int TickTarget(double length, double spacing)
{
    // At least three: with two, a short axis rounds up to nearly twice its data.
    return std::clamp(static_cast<int>(length / spacing), 3, 10);
}

std::vector<LegendEntry> LegendEntriesOf(const Chart& chart)
{
    std::vector<LegendEntry> entries;
    bool anyMark = false;
    for (std::size_t index = 0; index < chart.series.size(); ++index) {
        const ChartSeries& series = chart.series[index];
        if (!series.label.isEmpty())
            entries.push_back({LegendEntry::Kind::Series, series.label, index, LineStyle::Solid, {}});
        if (series.markedPoint && *series.markedPoint < series.points.size())
            anyMark = true;
    }
    for (const ChartSeries& series : chart.series) {
        for (const ChartCurve& curve : series.curves) {
            if (curve.label.isEmpty())
                continue;
            const bool known = std::any_of(entries.begin(), entries.end(), [&](const LegendEntry& entry) {
                return entry.kind == LegendEntry::Kind::Curve && entry.text == curve.label;
            });
            if (!known)
                entries.push_back({LegendEntry::Kind::Curve, curve.label, 0, curve.style, {}});
        }
    }
    if (anyMark && !chart.markLegend.isEmpty())
        entries.push_back({LegendEntry::Kind::Mark, chart.markLegend, 0, LineStyle::Solid, {}});
    return entries;
}

Qt::PenStyle PenStyleOf(LineStyle style)
{
    switch (style) {
    case LineStyle::Dashed:
        return Qt::DashLine;
    case LineStyle::Dotted:
        return Qt::DotLine;
    case LineStyle::Solid:
        break;
    }
    return Qt::SolidLine;
}

// Series differ by marker as well as by colour, for print in grey and for readers who
// cannot tell the colours apart.
void DrawMarker(QPainter& painter, QPointF centre, double radius, std::size_t series, const QColor& colour)
{
    painter.setPen(QPen(colour.darker(130), std::max(1.0, radius * 0.3)));
    painter.setBrush(colour);
    switch (series % 5) {
    case 0:
        painter.drawEllipse(centre, radius, radius);
        break;
    case 1:
        painter.drawRect(QRectF(centre.x() - radius * 0.9, centre.y() - radius * 0.9, radius * 1.8, radius * 1.8));
        break;
    case 2:
        painter.drawPolygon(QPolygonF({centre + QPointF(0, -radius * 1.2), centre + QPointF(radius * 1.1, radius * 0.8),
                                       centre + QPointF(-radius * 1.1, radius * 0.8)}));
        break;
    case 3:
        painter.drawPolygon(QPolygonF({centre + QPointF(0, -radius * 1.3), centre + QPointF(radius * 1.3, 0),
                                       centre + QPointF(0, radius * 1.3), centre + QPointF(-radius * 1.3, 0)}));
        break;
    default:
        painter.drawPolygon(QPolygonF({centre + QPointF(0, radius * 1.2), centre + QPointF(radius * 1.1, -radius * 0.8),
                                       centre + QPointF(-radius * 1.1, -radius * 0.8)}));
        break;
    }
}

void DrawMarkRing(QPainter& painter, QPointF centre, const Metrics& metrics, const QColor& colour)
{
    painter.setPen(QPen(colour, metrics.lineWidth * 1.2));
    painter.setBrush(Qt::NoBrush);
    const double radius = metrics.markerRadius * 2.4;
    painter.drawEllipse(centre, radius, radius);
}

// Legend entries stacked in a column to the right of the plot when that leaves the plot
// most of the width, otherwise flowed in rows under it.
struct LegendPlacement {
    QSizeF size;
    bool beside = true;
};

double EntryWidth(const LegendEntry& entry, const QFontMetricsF& metrics, const Metrics& lengths)
{
    return lengths.swatchWidth + lengths.em * 0.5 + metrics.horizontalAdvance(entry.text);
}

void PlaceLegend(std::vector<LegendEntry>& entries, const QFontMetricsF& metrics, const Metrics& lengths,
                 const QRectF& room, bool beside)
{
    const double rowHeight = std::max(metrics.height(), lengths.markerRadius * 2.6) + lengths.em * 0.3;
    double x = room.left();
    double y = room.top();
    for (LegendEntry& entry : entries) {
        const double width = EntryWidth(entry, metrics, lengths);
        if (!beside && x > room.left() && x + width > room.right()) {
            x = room.left();
            y += rowHeight;
        }
        entry.rect = QRectF(x, y, width, rowHeight);
        if (beside)
            y += rowHeight;
        else
            x += width + lengths.em * 1.5;
    }
}

QSizeF LegendSize(const std::vector<LegendEntry>& entries, const QFontMetricsF& metrics, const Metrics& lengths,
                  double width, bool beside)
{
    if (entries.empty())
        return {0, 0};
    const double rowHeight = std::max(metrics.height(), lengths.markerRadius * 2.6) + lengths.em * 0.3;
    if (beside) {
        double widest = 0;
        for (const LegendEntry& entry : entries)
            widest = std::max(widest, EntryWidth(entry, metrics, lengths));
        return {widest, rowHeight * static_cast<double>(entries.size())};
    }
    double x = 0;
    int rows = 1;
    for (const LegendEntry& entry : entries) {
        const double entryWidth = EntryWidth(entry, metrics, lengths);
        if (x > 0 && x + entryWidth > width) {
            x = 0;
            ++rows;
        }
        x += entryWidth + lengths.em * 1.5;
    }
    return {width, rowHeight * rows};
}

QFontMetricsF MetricsOf(const QFont& font, QPaintDevice* device)
{
    return device ? QFontMetricsF(font, device) : QFontMetricsF(font);
}

bool HasData(const Chart& chart)
{
    return std::any_of(chart.series.begin(), chart.series.end(), [](const ChartSeries& series) {
        return !series.points.empty() || std::any_of(series.curves.begin(), series.curves.end(),
                                                     [](const ChartCurve& curve) { return !curve.samples.empty(); });
    });
}

// What a mark's text must not hide: every point's marker and interval, and the curves
// as segments, in pixels.
struct Drawn {
    std::vector<QRectF> boxes;
    std::vector<QLineF> lines;

    // How much of the drawn a rectangle hides: the area of boxes it overlaps, and a
    // fixed share for each curve segment that crosses it.
    double HiddenBy(const QRectF& rect) const
    {
        double hidden = 0.0;
        for (const QRectF& box : boxes) {
            const QRectF both = rect.intersected(box);
            if (!both.isEmpty())
                hidden += both.width() * both.height() + 1.0;
        }
        for (const QLineF& line : lines)
            if (Crosses(line, rect))
                hidden += 20.0;
        return hidden;
    }

    static bool Crosses(const QLineF& line, const QRectF& rect)
    {
        if (rect.contains(line.p1()) || rect.contains(line.p2()))
            return true;
        const QLineF edges[] = {{rect.topLeft(), rect.topRight()}, {rect.topRight(), rect.bottomRight()},
                                {rect.bottomRight(), rect.bottomLeft()}, {rect.bottomLeft(), rect.topLeft()}};
        for (const QLineF& edge : edges)
            if (line.intersects(edge, nullptr) == QLineF::BoundedIntersection)
                return true;
        return false;
    }
};

Drawn DrawnOf(const ChartLayout& layout, const Chart& chart, const Metrics& lengths)
{
    Drawn drawn;
    const double r = lengths.markerRadius * 1.3;
    for (const ChartSeries& series : chart.series) {
        for (const ChartPoint& point : series.points) {
            if (!std::isfinite(point.x) || !std::isfinite(point.y))
                continue;
            const QPointF centre = layout.Map(point.x, point.y);
            drawn.boxes.emplace_back(centre - QPointF(r, r), centre + QPointF(r, r));
            if (std::isfinite(point.low) && std::isfinite(point.high) && point.high > point.low) {
                const QPointF high = layout.Map(point.x, point.high);
                const QPointF low = layout.Map(point.x, point.low);
                drawn.boxes.emplace_back(QPointF(high.x() - lengths.capHalfWidth, high.y() - 1),
                                         QPointF(low.x() + lengths.capHalfWidth, low.y() + 1));
            }
        }
        for (const ChartCurve& curve : series.curves) {
            std::optional<QPointF> last;
            for (const QPointF& sample : curve.samples) {
                if (!std::isfinite(sample.x()) || !std::isfinite(sample.y())) {
                    last.reset();
                    continue;
                }
                const QPointF at = layout.Map(sample.x(), sample.y());
                if (last)
                    drawn.lines.emplace_back(*last, at);
                last = at;
            }
        }
    }
    return drawn;
}

// A mark's text goes beside its point: above, below, to the right or left, or at a
// diagonal, else in a corner of the plot; the first place inside the plot that hides
// nothing drawn and no text placed before, else the place that hides least.
QRectF PlaceMarkText(QPointF centre, QSizeF size, const ChartLayout& layout, const Metrics& lengths,
                     const Drawn& drawn, const std::vector<QRectF>& placed)
{
    const double ring = lengths.markerRadius * 2.4 + lengths.em * 0.2;
    const double w = size.width();
    const double h = size.height();
    const QRectF plot = layout.plot.adjusted(2, 2, -2, -2);
    const QPointF corners[] = {
        {centre.x() - w / 2, centre.y() - ring - h}, // above
        {centre.x() - w / 2, centre.y() + ring},     // below
        {centre.x() + ring, centre.y() - h / 2},     // right
        {centre.x() - ring - w, centre.y() - h / 2}, // left
        {centre.x() + ring * 0.7, centre.y() - ring * 0.7 - h},
        {centre.x() - ring * 0.7 - w, centre.y() - ring * 0.7 - h},
        {centre.x() + ring * 0.7, centre.y() + ring * 0.7},
        {centre.x() - ring * 0.7 - w, centre.y() + ring * 0.7},
        plot.topRight() - QPointF(w, 0),
        plot.topLeft(),
        plot.bottomRight() - QPointF(w, h),
        plot.bottomLeft() - QPointF(0, h),
    };
    QRectF best;
    double least = std::numeric_limits<double>::infinity();
    for (const QPointF& corner : corners) {
        QRectF box(corner, size);
        // Moved inside the plot where it would leave it.
        box.moveLeft(std::clamp(box.left(), plot.left(), std::max(plot.left(), plot.right() - w)));
        box.moveTop(std::clamp(box.top(), plot.top(), std::max(plot.top(), plot.bottom() - h)));
        double hidden = drawn.HiddenBy(box);
        for (const QRectF& other : placed)
            if (box.intersects(other))
                hidden += 1e6;
        if (hidden < least) {
            least = hidden;
            best = box;
        }
        if (hidden == 0.0)
            break;
    }
    return best;
}

// Places the marks' texts in the plot; where one would hide something there (a small
// chart, many points), all of them go in a band of their own above the plot instead, one
// a line, and the plot gives up that height.
void PlaceMarkTexts(ChartLayout& layout, const Chart& chart, const Metrics& lengths, const QFontMetricsF& metrics)
{
    if (layout.empty)
        return;
    std::optional<Drawn> drawn;
    std::vector<QRectF> placed;
    bool hidesSomething = false;
    for (std::size_t index = 0; index < chart.series.size(); ++index) {
        const ChartSeries& series = chart.series[index];
        if (!series.markedPoint || *series.markedPoint >= series.points.size() || series.markText.isEmpty())
            continue;
        const ChartPoint& point = series.points[*series.markedPoint];
        if (!std::isfinite(point.x) || !std::isfinite(point.y))
            continue;
        if (!drawn)
            drawn = DrawnOf(layout, chart, lengths);
        // One line where the plot has room for it, else wrapped to the plot's width.
        const double pad = lengths.em * 0.6;
        const double room = std::max(lengths.em * 4, layout.plot.width() - 4 - pad);
        const QRectF wrapped = metrics.boundingRect(QRectF(0, 0, room, 1e6), Qt::AlignCenter | Qt::TextWordWrap,
                                                    series.markText);
        const QSizeF size(std::min(room, wrapped.width()) + pad, wrapped.height() + 2);
        const QRectF box = PlaceMarkText(layout.Map(point.x, point.y), size, layout, lengths, *drawn, placed);
        hidesSomething = hidesSomething || drawn->HiddenBy(box) > 0.0;
        placed.push_back(box);
        layout.markTexts.push_back({index, box});
    }
    if (!hidesSomething)
        return;
    double band = 0.0;
    for (const ChartLayout::MarkText& text : layout.markTexts)
        band += text.rect.height() + 2;
    const double top = layout.plot.top();
    if (layout.plot.height() - band < lengths.em * 4)
        return; // no room for a band: the best places in the plot stay
    layout.plot.setTop(top + band + lengths.em * 0.3);
    double y = top;
    for (ChartLayout::MarkText& text : layout.markTexts) {
        text.rect.moveTopLeft(QPointF(layout.plot.right() - text.rect.width(), y));
        y += text.rect.height() + 2;
    }
}

} // namespace

QFont ChartFont(double pixelSize)
{
    QFont font = QGuiApplication::font();
    // The face the application's font resolves to, by name rather than an alias such as
    // "Sans Serif", so that an SVG names a face its reader may have.
    QStringList families{QFontInfo(font).family()};
    if (!families.contains(QStringLiteral("NanumGothic")))
        families << QStringLiteral("NanumGothic");
    font.setFamilies(families);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    return font;
}

ChartStyle DefaultChartStyle(double fontPixelSize)
{
    ChartStyle style;
    style.font = ChartFont(fontPixelSize);
    // Okabe and Ito's colours, less the yellow that vanishes on white.
    style.palette = {QColor(0x00, 0x72, 0xB2), QColor(0xD5, 0x5E, 0x00), QColor(0x00, 0x9E, 0x73),
                     QColor(0xCC, 0x79, 0xA7), QColor(0xE6, 0x9F, 0x00), QColor(0x56, 0xB4, 0xE9),
                     QColor(0x00, 0x00, 0x00)};
    return style;
}

QColor SeriesColour(const ChartStyle& style, std::size_t index)
{
    if (style.palette.empty())
        return style.text;
    return style.palette[index % style.palette.size()];
}

QPointF ChartLayout::Map(double dataX, double dataY) const
{
    const double fx = (dataX - x.from) / (x.to - x.from);
    const double fy = (dataY - y.from) / (y.to - y.from);
    return {plot.left() + fx * plot.width(), plot.bottom() - fy * plot.height()};
}

ChartLayout LayoutChart(const Chart& chart, const QRectF& area, const ChartStyle& style, QPaintDevice* device)
{
    const Metrics lengths(style.font);
    const QFontMetricsF text = MetricsOf(style.font, device);
    const QFontMetricsF title = MetricsOf(TitleFont(style.font), device);
    const QFontMetricsF subtitle = MetricsOf(SubtitleFont(style.font), device);
    const QFontMetricsF ticks = MetricsOf(TickFont(style.font), device);

    ChartLayout layout;
    layout.area = area;
    layout.empty = !HasData(chart);
    const QRectF inner = area.adjusted(lengths.margin, lengths.margin * 0.7, -lengths.margin, -lengths.margin * 0.7);
    double top = inner.top();
    if (!chart.title.isEmpty()) {
        const QRectF bounds = title.boundingRect(QRectF(inner.left(), top, inner.width(), 1e6),
                                                 Qt::AlignHCenter | Qt::TextWordWrap, chart.title);
        layout.title = QRectF(inner.left(), top, inner.width(), bounds.height());
        top += bounds.height() + lengths.em * 0.2;
    }
    if (!chart.subtitle.isEmpty()) {
        const QRectF bounds = subtitle.boundingRect(QRectF(inner.left(), top, inner.width(), 1e6),
                                                    Qt::AlignHCenter | Qt::TextWordWrap, chart.subtitle);
        layout.subtitle = QRectF(inner.left(), top, inner.width(), bounds.height());
        top += bounds.height();
    }
    top += lengths.em * 0.8;

    layout.legendEntries = LegendEntriesOf(chart);
    QSizeF legend = LegendSize(layout.legendEntries, text, lengths, inner.width(), true);
    bool beside = legend.width() <= inner.width() * 0.3;
    if (!beside)
        legend = LegendSize(layout.legendEntries, text, lengths, inner.width(), false);

    // The y scale first, from a guess of the plot's height, because its labels' width
    // decides how much of the width is left for the plot.
    const DataRange range = RangeOf(chart);
    const double xTitleHeight = AxisTitle(chart.x).isEmpty() ? 0.0 : text.height() + lengths.em * 0.3;
    const double yTitleWidth = AxisTitle(chart.y).isEmpty() ? 0.0 : text.height() + lengths.em * 0.4;
    const double bottomBand = ticks.height() + lengths.em * 0.4 + xTitleHeight +
                              (beside || legend.isEmpty() ? 0.0 : legend.height() + lengths.em * 0.6);
    const double plotHeight = std::max(lengths.em * 4, inner.bottom() - top - bottomBand);
    const double minY = range.Empty() ? 0.0 : range.minY;
    const double maxY = range.Empty() ? 1.0 : range.maxY;
    layout.y = ScaleFor(chart.y, minY, maxY, 0.04, TickTarget(plotHeight, lengths.em * 3.2));
    double labelWidth = 0;
    for (const double tick : layout.y.ticks)
        labelWidth = std::max(labelWidth, ticks.horizontalAdvance(layout.y.Label(tick)));

    const double left = inner.left() + yTitleWidth + labelWidth + lengths.em * 0.5;
    double right = inner.right();
    if (beside && !legend.isEmpty())
        right -= legend.width() + lengths.em * 1.2;
    // Room for half of the last x label past the plot's right edge.
    right -= lengths.em * 0.8;
    layout.plot = QRectF(QPointF(left, top), QPointF(std::max(left + lengths.em * 4, right), top + plotHeight));
    const double minX = range.Empty() ? 0.0 : range.minX;
    const double maxX = range.Empty() ? 1.0 : range.maxX;
    layout.x = ScaleFor(chart.x, minX, maxX, 0.0, TickTarget(layout.plot.width(), lengths.em * 5.5));

    PlaceMarkTexts(layout, chart, lengths, ticks);

    if (!legend.isEmpty()) {
        if (beside) {
            layout.legend = QRectF(QPointF(inner.right() - legend.width(), layout.plot.top()), legend);
        } else {
            layout.legend = QRectF(QPointF(inner.left(), inner.bottom() - legend.height()), legend);
        }
        PlaceLegend(layout.legendEntries, text, lengths, layout.legend, beside);
    }
    return layout;
}

namespace {

void DrawAxes(QPainter& painter, const ChartLayout& layout, const Chart& chart, const ChartStyle& style,
              const Metrics& lengths)
{
    const QRectF& plot = layout.plot;
    painter.setBrush(Qt::NoBrush);
    if (layout.empty) {
        // No data, no scale: ticks from nothing would claim a range nobody measured.
        painter.setPen(QPen(style.frame, 1.0));
        painter.drawRect(plot);
        return;
    }
    painter.setPen(QPen(style.grid, 1.0));
    for (const double tick : layout.x.ticks) {
        const double x = layout.Map(tick, layout.y.from).x();
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
    for (const double tick : layout.y.ticks) {
        const double y = layout.Map(layout.x.from, tick).y();
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    painter.setPen(QPen(style.frame, 1.0));
    painter.drawRect(plot);

    const QFont tickFont = TickFont(style.font);
    painter.setFont(tickFont);
    const QFontMetricsF ticks(tickFont, painter.device());
    painter.setPen(style.text);
    const double tickLength = lengths.em * 0.3;
    for (const double tick : layout.x.ticks) {
        const double x = layout.Map(tick, layout.y.from).x();
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + tickLength));
        const QString label = layout.x.Label(tick);
        const double width = ticks.horizontalAdvance(label);
        painter.drawText(QPointF(x - width / 2, plot.bottom() + tickLength + ticks.ascent()), label);
    }
    for (const double tick : layout.y.ticks) {
        const double y = layout.Map(layout.x.from, tick).y();
        painter.drawLine(QPointF(plot.left() - tickLength, y), QPointF(plot.left(), y));
        const QString label = layout.y.Label(tick);
        const double width = ticks.horizontalAdvance(label);
        painter.drawText(QPointF(plot.left() - tickLength - lengths.em * 0.2 - width,
                                 y + (ticks.ascent() - ticks.descent()) / 2),
                         label);
    }

    painter.setFont(style.font);
    const QFontMetricsF text(style.font, painter.device());
    const QString xTitle = AxisTitle(chart.x);
    if (!xTitle.isEmpty()) {
        const double y = plot.bottom() + tickLength + ticks.height() + lengths.em * 0.3 + text.ascent();
        painter.drawText(QPointF(plot.center().x() - text.horizontalAdvance(xTitle) / 2, y), xTitle);
    }
    const QString yTitle = AxisTitle(chart.y);
    if (!yTitle.isEmpty()) {
        painter.save();
        painter.translate(layout.area.left() + lengths.margin + text.ascent(), plot.center().y());
        painter.rotate(-90);
        painter.drawText(QPointF(-text.horizontalAdvance(yTitle) / 2, 0), yTitle);
        painter.restore();
    }
}

void DrawCurves(QPainter& painter, const ChartLayout& layout, const Chart& chart, const ChartStyle& style,
                const Metrics& lengths)
{
    painter.save();
    painter.setClipRect(layout.plot);
    painter.setBrush(Qt::NoBrush);
    for (std::size_t index = 0; index < chart.series.size(); ++index) {
        for (const ChartCurve& curve : chart.series[index].curves) {
            QPen pen(SeriesColour(style, index), lengths.lineWidth, PenStyleOf(curve.style), Qt::FlatCap,
                     Qt::RoundJoin);
            painter.setPen(pen);
            QPainterPath path;
            bool drawing = false;
            for (const QPointF& sample : curve.samples) {
                if (!std::isfinite(sample.x()) || !std::isfinite(sample.y())) {
                    drawing = false; // a gap in the curve
                    continue;
                }
                const QPointF at = layout.Map(sample.x(), sample.y());
                if (drawing)
                    path.lineTo(at);
                else
                    path.moveTo(at);
                drawing = true;
            }
            painter.drawPath(path);
        }
    }
    painter.restore();
}

void DrawPoints(QPainter& painter, const ChartLayout& layout, const Chart& chart, const ChartStyle& style,
                const Metrics& lengths)
{
    painter.save();
    const double overhang = lengths.markerRadius * 3;
    painter.setClipRect(layout.plot.adjusted(-overhang, -overhang, overhang, overhang));
    for (std::size_t index = 0; index < chart.series.size(); ++index) {
        const QColor colour = SeriesColour(style, index);
        for (const ChartPoint& point : chart.series[index].points) {
            if (!std::isfinite(point.x) || !std::isfinite(point.y))
                continue;
            const QPointF centre = layout.Map(point.x, point.y);
            if (std::isfinite(point.low) && std::isfinite(point.high) && point.high > point.low) {
                const QPointF low = layout.Map(point.x, point.low);
                const QPointF high = layout.Map(point.x, point.high);
                painter.setPen(QPen(colour.darker(115), lengths.lineWidth * 0.8));
                painter.drawLine(low, high);
                painter.drawLine(low - QPointF(lengths.capHalfWidth, 0), low + QPointF(lengths.capHalfWidth, 0));
                painter.drawLine(high - QPointF(lengths.capHalfWidth, 0), high + QPointF(lengths.capHalfWidth, 0));
            }
            DrawMarker(painter, centre, lengths.markerRadius, index, colour);
        }
    }
    painter.restore();
}

void DrawMarks(QPainter& painter, const ChartLayout& layout, const Chart& chart, const ChartStyle& style,
               const Metrics& lengths)
{
    const QFont font = TickFont(style.font);
    painter.setFont(font);
    for (std::size_t index = 0; index < chart.series.size(); ++index) {
        const ChartSeries& series = chart.series[index];
        if (!series.markedPoint || *series.markedPoint >= series.points.size())
            continue;
        const ChartPoint& point = series.points[*series.markedPoint];
        if (!std::isfinite(point.x) || !std::isfinite(point.y))
            continue;
        const QPointF centre = layout.Map(point.x, point.y);
        DrawMarkRing(painter, centre, lengths, style.text);
        if (series.markText.isEmpty())
            continue;
        QRectF box;
        for (const ChartLayout::MarkText& text : layout.markTexts)
            if (text.series == index)
                box = text.rect;
        if (box.isNull())
            continue;
        QColor backing = style.background;
        backing.setAlpha(220);
        painter.setPen(QPen(SeriesColour(style, index), 1.0));
        painter.setBrush(backing);
        painter.drawRoundedRect(box, 3, 3);
        painter.setPen(style.text);
        painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, series.markText);
    }
}

void DrawLegend(QPainter& painter, const ChartLayout& layout, const Chart& chart, const ChartStyle& style,
                const Metrics& lengths)
{
    painter.setFont(style.font);
    for (const LegendEntry& entry : layout.legendEntries) {
        const QRectF swatch(entry.rect.left(), entry.rect.top(), lengths.swatchWidth, entry.rect.height());
        const QPointF middle = swatch.center();
        switch (entry.kind) {
        case LegendEntry::Kind::Series: {
            const QColor colour = SeriesColour(style, entry.series);
            const ChartSeries& series = chart.series[entry.series];
            if (!series.curves.empty()) {
                painter.setPen(QPen(colour, lengths.lineWidth, PenStyleOf(series.curves.front().style), Qt::FlatCap));
                painter.drawLine(QPointF(swatch.left(), middle.y()), QPointF(swatch.right(), middle.y()));
            }
            DrawMarker(painter, middle, lengths.markerRadius, entry.series, colour);
            break;
        }
        case LegendEntry::Kind::Curve: {
            // One entry stands for the curves of that name in every series: its line is
            // made of a piece in each of their colours, as the curves are drawn.
            std::vector<QColor> colours;
            for (std::size_t i = 0; i < chart.series.size(); ++i)
                for (const ChartCurve& curve : chart.series[i].curves)
                    if (curve.label == entry.text && !curve.samples.empty()) {
                        colours.push_back(SeriesColour(style, i));
                        break;
                    }
            if (colours.empty())
                colours.push_back(style.secondaryText);
            const double piece = swatch.width() / static_cast<double>(colours.size());
            for (std::size_t i = 0; i < colours.size(); ++i) {
                painter.setPen(QPen(colours[i], lengths.lineWidth, PenStyleOf(entry.style), Qt::FlatCap));
                const double from = swatch.left() + piece * static_cast<double>(i);
                painter.drawLine(QPointF(from, middle.y()), QPointF(from + piece, middle.y()));
            }
            break;
        }
        case LegendEntry::Kind::Mark:
            DrawMarkRing(painter, middle, lengths, style.text);
            break;
        }
        painter.setPen(style.text);
        const QRectF label(swatch.right() + lengths.em * 0.5, entry.rect.top(),
                           entry.rect.right() - swatch.right() - lengths.em * 0.5 + 1, entry.rect.height());
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, entry.text);
    }
}

} // namespace

void PaintChart(QPainter& painter, const QRectF& area, const Chart& chart, const ChartStyle& style)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(area, style.background);
    const ChartLayout layout = LayoutChart(chart, area, style, painter.device());
    const Metrics lengths(style.font);

    if (!layout.title.isEmpty()) {
        painter.setFont(TitleFont(style.font));
        painter.setPen(style.text);
        painter.drawText(layout.title, Qt::AlignHCenter | Qt::TextWordWrap, chart.title);
    }
    if (!layout.subtitle.isEmpty()) {
        painter.setFont(SubtitleFont(style.font));
        painter.setPen(style.secondaryText);
        painter.drawText(layout.subtitle, Qt::AlignHCenter | Qt::TextWordWrap, chart.subtitle);
    }
    DrawAxes(painter, layout, chart, style, lengths);
    if (layout.empty) {
        painter.setFont(style.font);
        painter.setPen(style.secondaryText);
        painter.drawText(layout.plot, Qt::AlignCenter | Qt::TextWordWrap, chart.emptyText);
    } else {
        DrawCurves(painter, layout, chart, style, lengths);
        DrawPoints(painter, layout, chart, style, lengths);
        DrawMarks(painter, layout, chart, style, lengths);
    }
    DrawLegend(painter, layout, chart, style, lengths);
    painter.restore();
}

} // namespace plot
