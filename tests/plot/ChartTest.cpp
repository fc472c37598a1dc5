#include "plot/AxisScale.h"
#include "plot/Chart.h"
#include "plot/ChartFile.h"
#include "plot/ChartPainter.h"

#include <QFontDatabase>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <cmath>

namespace {

// One series of three points, one curve and a marked lowest point; a second series
// without a mark.
plot::Chart SampleChart()
{
    plot::Chart chart;
    chart.title = QStringLiteral("Rain hits against walking speed");
    chart.subtitle = QStringLiteral("rain 4.5 m/s, amount 5");
    chart.x = {QStringLiteral("person speed"), QStringLiteral("m/s"), {}, {}};
    chart.y = {QStringLiteral("hits"), QStringLiteral("drops"), {}, {}};
    chart.markLegend = QStringLiteral("fewest hits");
    plot::ChartSeries series;
    series.label = QStringLiteral("rain 4.5 m/s");
    series.points = {{1.0, 300.0, 280.0, 320.0}, {5.0, 150.0, 140.0, 160.0}, {9.0, 100.0, 60.0, 140.0}};
    plot::ChartCurve curve{QStringLiteral("theory"), plot::LineStyle::Dashed, {}};
    for (double v = 1.0; v <= 9.0; v += 0.25)
        curve.samples.emplace_back(v, 100.0 + 1800.0 / (v + 5.0));
    series.curves = {curve};
    series.markedPoint = plot::LowestPoint(series.points);
    series.markText = QStringLiteral("fewest: 9 m/s");
    chart.series.push_back(series);
    plot::ChartSeries other;
    other.label = QStringLiteral("rain 2 m/s");
    other.points = {{3.0, 50.0, 50.0, 50.0}};
    chart.series.push_back(other);
    return chart;
}

// Pixels within `radius` of `centre` that are close to `colour`.
int PixelsNear(const QImage& image, QPointF centre, int radius, const QColor& colour)
{
    int count = 0;
    for (int y = int(centre.y()) - radius; y <= int(centre.y()) + radius; ++y) {
        for (int x = int(centre.x()) - radius; x <= int(centre.x()) + radius; ++x) {
            if (!image.rect().contains(x, y))
                continue;
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                    std::abs(pixel.blue() - colour.blue()) < 60)
                ++count;
        }
    }
    return count;
}

int PixelsOfColourIn(const QImage& image, const QRect& area, const QColor& colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.rect().contains(x, y) && image.pixelColor(x, y) == colour)
                ++count;
    return count;
}

} // namespace

class ChartTest : public QObject {
    Q_OBJECT

private slots:
    void niceScaleCoversTheDataWithRoundTicks_data();
    void niceScaleCoversTheDataWithRoundTicks();
    void aFixedRangeIsKeptExactly();
    void lowestPointIsTheFirstOfTheSmallest();
    void formatFollowsTheExtension_data();
    void formatFollowsTheExtension();
    void pointsBarsAndTheMarkAreDrawnWhereTheLayoutMapsThem();
    void aChartWithoutDataShowsTheEmptyTextAndNoScale();
    void theCurvesLegendEntryIsDrawnInTheColoursOfItsSeries();
    void aNarrowAreaPutsTheLegendUnderThePlot();
    void oddDataAndTinyAreasStillDraw_data();
    void oddDataAndTinyAreasStillDraw();
    void theFontFallsBackOnAHangulFace();
    void svgIsWellFormedAndKeepsItsTextsAsText();
    void savingWritesAPictureOrNothing();
};

void ChartTest::niceScaleCoversTheDataWithRoundTicks_data()
{
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("step");
    QTest::addColumn<QString>("lastLabel");

    QTest::newRow("speeds 0 to 10") << 0.0 << 10.0 << 0.0 << 10.0 << 2.0 << "10";
    QTest::newRow("a rounding error past 10") << 0.0 << 10.000000000000002 << 0.0 << 10.0 << 2.0 << "10";
    QTest::newRow("hits 0 to 9083") << 0.0 << 9083.3 << 0.0 << 10000.0 << 2000.0 << "10000";
    QTest::newRow("tenths") << 0.12 << 0.87 << 0.0 << 1.0 << 0.2 << "1.0";
    QTest::newRow("negative to positive") << -2.3 << 2.3 << -3.0 << 3.0 << 1.0 << "3";
    QTest::newRow("one value") << 5.0 << 5.0 << 2.0 << 8.0 << 1.0 << "8";
    QTest::newRow("zero only") << 0.0 << 0.0 << -0.6 << 0.6 << 0.2 << "0.6";
    QTest::newRow("nothing") << double(NAN) << double(NAN) << -0.6 << 0.6 << 0.2 << "0.6";
}

void ChartTest::niceScaleCoversTheDataWithRoundTicks()
{
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, step);
    QFETCH(QString, lastLabel);
    const plot::AxisScale scale = plot::NiceScale(low, high, 5);
    QCOMPARE(scale.from, from);
    QCOMPARE(scale.to, to);
    QCOMPARE(scale.step, step);
    QVERIFY(!scale.ticks.empty());
    QVERIFY(scale.ticks.front() >= scale.from - 1e-12);
    QVERIFY(scale.ticks.back() <= scale.to + 1e-12);
    QCOMPARE(scale.Label(scale.ticks.back()), lastLabel);
    for (double tick : scale.ticks)
        QVERIFY2(scale.Label(tick) != QStringLiteral("-0"), "a zero tick reads -0");
}

void ChartTest::aFixedRangeIsKeptExactly()
{
    const plot::AxisScale scale = plot::FixedScale(0.5, 10.0, 5);
    QCOMPARE(scale.from, 0.5);
    QCOMPARE(scale.to, 10.0);
    QCOMPARE(scale.ticks.front(), 2.0);
    QCOMPARE(scale.ticks.back(), 10.0);
}

void ChartTest::lowestPointIsTheFirstOfTheSmallest()
{
    QVERIFY(!plot::LowestPoint({}).has_value());
    const std::vector<plot::ChartPoint> points = {{1, 5, 5, 5}, {2, 3, 3, 3}, {3, 3, 3, 3}, {4, 4, 4, 4}};
    QCOMPARE(plot::LowestPoint(points).value(), std::size_t{1});
}

void ChartTest::formatFollowsTheExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("format"); // -1: none
    QTest::newRow("png") << "hits.png" << int(plot::ImageFormat::Png);
    QTest::newRow("upper-case SVG") << "dir/HITS.SVG" << int(plot::ImageFormat::Svg);
    QTest::newRow("jpeg") << "hits.jpg" << -1;
    QTest::newRow("no extension") << "png" << -1;
    QTest::newRow("png in the middle") << "hits.png.txt" << -1;
}

void ChartTest::formatFollowsTheExtension()
{
    QFETCH(QString, name);
    QFETCH(int, format);
    const std::optional<plot::ImageFormat> found = plot::ImageFormatFor(name);
    QCOMPARE(found ? int(*found) : -1, format);
}

void ChartTest::pointsBarsAndTheMarkAreDrawnWhereTheLayoutMapsThem()
{
    const plot::Chart chart = SampleChart();
    const plot::ChartStyle style = plot::DefaultChartStyle(15);
    const QSize size(900, 600);
    const QImage image = plot::RenderChartImage(chart, size, style);
    QImage probe(size, QImage::Format_RGB32);
    const plot::ChartLayout layout = plot::LayoutChart(chart, QRectF(QPointF(0, 0), QSizeF(size)), style, &probe);

    QVERIFY(layout.x.from <= 1.0 && layout.x.to >= 9.0);
    QCOMPARE(layout.y.from, 0.0); // hits start at zero
    QVERIFY(layout.y.to >= 320.0);
    QVERIFY(layout.plot.right() < layout.legend.left()); // the legend beside the plot

    const QColor blue = plot::SeriesColour(style, 0);
    const QColor orange = plot::SeriesColour(style, 1);
    QVERIFY(PixelsNear(image, layout.Map(5.0, 150.0), 2, blue) > 4);
    QVERIFY(PixelsNear(image, layout.Map(3.0, 50.0), 2, orange) > 4);
    // The bar of the last point reaches its interval's ends, 40 hits from its centre.
    QVERIFY(PixelsNear(image, layout.Map(9.0, 62.0), 1, blue.darker(115)) > 0);
    QVERIFY(PixelsNear(image, layout.Map(9.0, 138.0), 1, blue.darker(115)) > 0);
    // Nothing of the series' colour where no point, bar or curve is.
    QCOMPARE(PixelsNear(image, layout.Map(3.0, 300.0), 3, blue), 0);
    // The ring around the lowest point, in the text colour, outside its marker.
    const QPointF lowest = layout.Map(9.0, 100.0);
    const double ring = std::max(3.0, 15 * 0.3) * 2.4;
    QVERIFY(PixelsNear(image, lowest + QPointF(-ring, 0), 1, style.text) > 0);
    QVERIFY(PixelsNear(image, lowest + QPointF(0, ring), 1, style.text) > 0);
    // The legend: the series, the curve's kind and the mark.
    QCOMPARE(int(layout.legendEntries.size()), 4);
}

void ChartTest::aChartWithoutDataShowsTheEmptyTextAndNoScale()
{
    plot::Chart chart;
    chart.title = QStringLiteral("nothing yet");
    chart.emptyText = QStringLiteral("no crossing finished");
    chart.x = {QStringLiteral("person speed"), QStringLiteral("m/s"), {}, {}};
    const plot::ChartStyle style = plot::DefaultChartStyle(15);
    const QImage image = plot::RenderChartImage(chart, QSize(600, 400), style);
    QImage probe(600, 400, QImage::Format_RGB32);
    const plot::ChartLayout layout = plot::LayoutChart(chart, QRectF(0, 0, 600, 400), style, &probe);
    QVERIFY(layout.empty);
    QVERIFY(layout.legendEntries.empty());
    // The empty text is written in the middle of the plot.
    const QRect plotArea = layout.plot.toRect();
    const QRect middle = plotArea.adjusted(plotArea.width() / 4, plotArea.height() / 3, -plotArea.width() / 4,
                                           -plotArea.height() / 3);
    QVERIFY(PixelsOfColourIn(image, middle, Qt::white) < middle.width() * middle.height());
    // No tick labels under the plot nor left of it: no range is claimed for no data.
    const QRect under(plotArea.left(), plotArea.bottom() + 3, plotArea.width(), 14);
    const QRect left(0, plotArea.top(), plotArea.left() - 3, plotArea.height());
    QCOMPARE(PixelsOfColourIn(image, under, Qt::white), under.width() * under.height());
    QCOMPARE(PixelsOfColourIn(image, left, Qt::white), left.width() * left.height());
    // No grid lines inside the frame either, away from the text.
    const QRect topBand = plotArea.adjusted(3, 3, -3, -plotArea.height() * 2 / 3);
    QCOMPARE(PixelsOfColourIn(image, topBand, Qt::white), topBand.width() * topBand.height());
}

void ChartTest::theCurvesLegendEntryIsDrawnInTheColoursOfItsSeries()
{
    plot::Chart chart = SampleChart();
    plot::ChartCurve curve{QStringLiteral("theory"), plot::LineStyle::Solid, {}};
    for (double v = 1.0; v <= 9.0; v += 0.5)
        curve.samples.emplace_back(v, 40.0 + 100.0 / v);
    chart.series[0].curves[0].style = plot::LineStyle::Solid;
    chart.series[1].curves = {curve};
    const plot::ChartStyle style = plot::DefaultChartStyle(15);
    const QSize size(900, 600);
    const QImage image = plot::RenderChartImage(chart, size, style);
    QImage probe(size, QImage::Format_RGB32);
    const plot::ChartLayout layout = plot::LayoutChart(chart, QRectF(QPointF(0, 0), QSizeF(size)), style, &probe);
    const plot::LegendEntry* theory = nullptr;
    for (const plot::LegendEntry& entry : layout.legendEntries)
        if (entry.kind == plot::LegendEntry::Kind::Curve)
            theory = &entry;
    QVERIFY(theory);
    // Its swatch: the part left of its text, where the line is drawn.
    const QRect swatch(theory->rect.toRect().left(), theory->rect.toRect().top(), 30, theory->rect.toRect().height());
    const auto near = [&](const QColor& colour) {
        int count = 0;
        for (int y = swatch.top(); y <= swatch.bottom(); ++y)
            for (int x = swatch.left(); x <= swatch.right(); ++x)
                count += PixelsNear(image, QPointF(x, y), 0, colour);
        return count;
    };
    QVERIFY(near(plot::SeriesColour(style, 0)) > 3);
    QVERIFY(near(plot::SeriesColour(style, 1)) > 3);
    QVERIFY(near(style.secondaryText) < 4); // not a grey line (a blended pixel may pass for grey)
}

void ChartTest::aNarrowAreaPutsTheLegendUnderThePlot()
{
    plot::Chart chart = SampleChart();
    chart.series[0].label = QStringLiteral("rain 4.5 m/s, amount 5, tail wind 2 m/s, view 600 x 273 pixels");
    const plot::ChartStyle style = plot::DefaultChartStyle(15);
    QImage probe(500, 500, QImage::Format_RGB32);
    const plot::ChartLayout layout = plot::LayoutChart(chart, QRectF(0, 0, 500, 500), style, &probe);
    QVERIFY(layout.legend.top() > layout.plot.bottom());
    for (const plot::LegendEntry& entry : layout.legendEntries)
        QVERIFY(layout.area.contains(entry.rect.topLeft()));
}

void ChartTest::oddDataAndTinyAreasStillDraw_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("y"); // of the one odd point
    QTest::addColumn<bool>("fixedRange");

    QTest::newRow("one pixel") << 1 << 1 << 5.0 << false;
    QTest::newRow("smaller than the texts") << 60 << 40 << 5.0 << false;
    QTest::newRow("NaN point") << 640 << 400 << double(NAN) << false;
    QTest::newRow("infinite point") << 640 << 400 << double(INFINITY) << false;
    QTest::newRow("huge point") << 640 << 400 << 1e300 << false;
    QTest::newRow("negative point") << 640 << 400 << -250.0 << false;
    QTest::newRow("point outside a fixed range") << 640 << 400 << 1e6 << true;
}

// Whatever the data and the room, the chart draws without failing, and a window's
// layout stays inside its area.
void ChartTest::oddDataAndTinyAreasStillDraw()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(double, y);
    QFETCH(bool, fixedRange);
    plot::Chart chart = SampleChart();
    chart.series[1].points.push_back({4.0, y, y - 1, y + 1});
    chart.series[1].curves.push_back({QStringLiteral("odd"), plot::LineStyle::Dotted, {{1.0, y}, {2.0, NAN}, {3.0, 2.0}}});
    chart.series[1].markedPoint = 1;
    chart.series[1].markText = QStringLiteral("odd");
    if (fixedRange) {
        chart.y.from = 0.0;
        chart.y.to = 400.0;
    }
    const QSize size(width, height);
    const QImage image = plot::RenderChartImage(chart, size, plot::DefaultChartStyle(15));
    QCOMPARE(image.size(), size);
    const QByteArray svg = plot::RenderChart(chart, plot::ImageFormat::Svg, size, plot::DefaultChartStyle(15));
    QVERIFY(svg.contains("</svg>"));
    QImage probe(size, QImage::Format_RGB32);
    const plot::ChartLayout layout = plot::LayoutChart(chart, QRectF(QPointF(0, 0), QSizeF(size)), plot::DefaultChartStyle(15), &probe);
    QVERIFY(std::isfinite(layout.x.from) && std::isfinite(layout.x.to) && layout.x.to > layout.x.from);
    QVERIFY(std::isfinite(layout.y.from) && std::isfinite(layout.y.to) && layout.y.to > layout.y.from);
    QVERIFY(layout.x.ticks.size() < 100 && layout.y.ticks.size() < 100);
    if (fixedRange) {
        QCOMPARE(layout.y.from, 0.0);
        QCOMPARE(layout.y.to, 400.0);
    }
}

void ChartTest::theFontFallsBackOnAHangulFace()
{
    const QFont font = plot::ChartFont(15);
    bool hangul = false;
    for (const QString& family : font.families())
        hangul = hangul || QFontDatabase::writingSystems(family).contains(QFontDatabase::Korean);
    QVERIFY2(hangul, qPrintable(font.families().join(QStringLiteral(", "))));
}

void ChartTest::svgIsWellFormedAndKeepsItsTextsAsText()
{
    plot::Chart chart = SampleChart();
    chart.title = QStringLiteral("결과 그래프");
    const QByteArray svg =
        plot::RenderChart(chart, plot::ImageFormat::Svg, QSize(800, 500), plot::DefaultChartStyle(15));
    QXmlStreamReader reader(svg);
    QStringList texts;
    bool titleFamilies = false;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"text") {
            titleFamilies = titleFamilies || reader.attributes().value(QStringLiteral("font-family")).contains(QStringLiteral("NanumGothic"));
            texts << reader.readElementText();
        }
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    // Text in another face (the Hangul) is written as runs of its own, each placed where
    // the painter put it.
    QVERIFY(texts.contains(QStringLiteral("결과")));
    QVERIFY(texts.contains(QStringLiteral("그래프")));
    QVERIFY(texts.contains(QStringLiteral("fewest: 9 m/s")));
    QVERIFY(texts.contains(QStringLiteral("person speed (m/s)")));
    QVERIFY(titleFamilies);
}

void ChartTest::savingWritesAPictureOrNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const plot::Chart chart = SampleChart();
    const plot::ChartStyle style = plot::DefaultChartStyle(15);
    const QString png = dir.filePath(QStringLiteral("hits.png"));
    QVERIFY(plot::SaveChart(chart, png, QSize(640, 400), style));
    QCOMPARE(QImage(png).size(), QSize(640, 400));

    QString error;
    QVERIFY(!plot::SaveChart(chart, dir.filePath(QStringLiteral("missing/hits.png")), QSize(640, 400), style, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!plot::SaveChart(chart, dir.filePath(QStringLiteral("hits.gif")), QSize(640, 400), style, &error));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("hits.png")});
}

QTEST_MAIN(ChartTest)
#include "ChartTest.moc"
