// The marked point's text ("가장 덜 젖는 8 m/s: 42.21 mL (95 % 42.08–42.34)") placed where
// it hides no point, interval or curve, at every size a window gives the chart, and the
// speed axis ending near the data rather than a round step beyond.
#include "plot/Chart.h"
#include "plot/ChartPainter.h"

#include <QImage>
#include <QLineF>
#include <QtTest>

#include <cmath>

namespace {

// A real-rain sweep as the window draws it: the water falls with speed to its least at
// the last speed, 8 m/s, two series close together with their theory curves.
plot::Chart WaterChart()
{
    plot::Chart chart;
    chart.title = QStringLiteral("실제 비: 건넌 물");
    chart.x = {QStringLiteral("사람 속도"), QStringLiteral("m/s"), {}, {}};
    chart.y = {QStringLiteral("젖은 물"), QStringLiteral("mL"), {}, {}};
    chart.markLegend = QStringLiteral("가장 덜 젖는 속도");
    for (int s = 0; s < 2; ++s) {
        plot::ChartSeries series;
        series.label = s == 0 ? QStringLiteral("10 mm/h") : QStringLiteral("12 mm/h");
        plot::ChartCurve curve{QStringLiteral("이론"), plot::LineStyle::Dashed, {}};
        const auto water = [s](double v) { return (1.0 + 0.2 * s) * (30.0 + 98.0 / v); };
        for (int v = 1; v <= 8; ++v)
            series.points.push_back({double(v), water(v), water(v) - 0.13, water(v) + 0.13});
        for (double v = 1.0; v <= 8.0; v += 0.125)
            curve.samples.emplace_back(v, water(v));
        series.curves = {curve};
        series.markedPoint = series.points.size() - 1;
        series.markText = QStringLiteral("가장 덜 젖는 8 m/s: %1 mL (95 % %2–%3)")
                              .arg(series.points.back().y, 0, 'f', 2)
                              .arg(series.points.back().low, 0, 'f', 2)
                              .arg(series.points.back().high, 0, 'f', 2);
        chart.series.push_back(series);
    }
    return chart;
}

// Whether a rectangle hides a drawn point, its interval, or a piece of a curve.
QString HiddenBy(const QRectF& text, const plot::ChartLayout& layout, const plot::Chart& chart, double radius)
{
    for (const plot::ChartSeries& series : chart.series) {
        for (const plot::ChartPoint& point : series.points) {
            const QPointF centre = layout.Map(point.x, point.y);
            if (text.intersects(QRectF(centre - QPointF(radius, radius), centre + QPointF(radius, radius))))
                return QStringLiteral("the point at %1 m/s").arg(point.x);
            const QRectF interval(layout.Map(point.x, point.high) - QPointF(radius, 0),
                                  layout.Map(point.x, point.low) + QPointF(radius, 0));
            if (text.intersects(interval))
                return QStringLiteral("the interval at %1 m/s").arg(point.x);
        }
        for (const plot::ChartCurve& curve : series.curves)
            for (std::size_t i = 1; i < curve.samples.size(); ++i) {
                const QLineF piece(layout.Map(curve.samples[i - 1].x(), curve.samples[i - 1].y()),
                                   layout.Map(curve.samples[i].x(), curve.samples[i].y()));
                // Sampled a pixel apart: a line crossing the rectangle has a sample in it.
                for (double t = 0.0; t <= 1.0; t += 1.0 / std::max(1.0, piece.length()))
                    if (text.contains(piece.pointAt(t)))
                        return QStringLiteral("the curve near %1 m/s").arg(curve.samples[i].x());
            }
    }
    return {};
}

} // namespace

class MarkTextTest : public QObject {
    Q_OBJECT

private slots:
    void theTextHidesNothing_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("font");
        QTest::newRow("the window at its smallest") << QSize(28 * 13, 24 * 13) << 13.0;
        QTest::newRow("the window opened") << QSize(640, 480) << 13.0;
        QTest::newRow("a saved picture") << QSize(1200, 800) << 18.0;
        QTest::newRow("scale 2") << QSize(1280, 960) << 26.0;
    }

    void theTextHidesNothing()
    {
        QFETCH(QSize, size);
        QFETCH(double, font);
        const plot::Chart chart = WaterChart();
        QImage image(size, QImage::Format_RGB32);
        const plot::ChartStyle style = plot::DefaultChartStyle(font);
        const plot::ChartLayout layout = plot::LayoutChart(chart, QRectF(QPointF(0, 0), size), style, &image);
        QCOMPARE(layout.markTexts.size(), chart.series.size());
        const double radius = std::max(3.0, font * 0.3);
        // Where the text went before: centred above its point, pushed inside the plot; in
        // this chart that hides points, so the case shows the fault.
        const plot::ChartLayout::MarkText& first = layout.markTexts.front();
        plot::ChartLayout inPlot = layout;
        if (!layout.plot.contains(first.rect)) // the band's height back, as the plot was
            inPlot.plot.setTop(first.rect.top());
        const QPointF marked = inPlot.Map(8.0, chart.series[0].points.back().y);
        QRectF above(QPointF(marked.x() - first.rect.width() / 2, marked.y() - radius * 2.4 - font * 0.2 - first.rect.height()),
                     first.rect.size());
        above.moveRight(std::min(above.right(), inPlot.plot.right() - 2));
        QVERIFY(!HiddenBy(above, inPlot, chart, radius).isEmpty());
        for (const plot::ChartLayout::MarkText& text : layout.markTexts) {
            const QString hidden = HiddenBy(text.rect, layout, chart, radius);
            QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
            // In the plot, or (a small chart) in a band of its own above it, within the chart.
            QVERIFY(layout.plot.contains(text.rect) || !layout.plot.intersects(text.rect));
            QVERIFY(layout.area.contains(text.rect));
            QVERIFY(!text.rect.intersects(layout.legend) && !text.rect.intersects(layout.title));
        }
        QVERIFY(!layout.markTexts[0].rect.intersects(layout.markTexts[1].rect));
        // The speed axis ends at the data's last speed or just past it, not at 10.
        QVERIFY2(layout.x.to <= 8.0 * 1.12, qPrintable(QString::number(layout.x.to)));
        QVERIFY(layout.x.ticks.size() >= 3);
    }
};

QTEST_MAIN(MarkTextTest)
#include "MarkTextTest.moc"
