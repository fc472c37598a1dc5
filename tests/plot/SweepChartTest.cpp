#include "experiment/Theory.h"
#include "plot/ChartFile.h"
#include "plot/SweepChart.h"

#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

experiment::PointSummary Summary(double speed, double rain, double wind, double mean)
{
    experiment::PointSummary summary;
    summary.settings.personSpeed = speed;
    summary.settings.rainSpeed = rain;
    summary.settings.windSpeed = wind;
    summary.settings.width = 120;
    summary.settings.height = 55;
    summary.count = 5;
    summary.mean = mean;
    summary.low95 = mean - 3;
    summary.high95 = mean + 3;
    summary.stepModel.predicted = experiment::Predict(summary.settings, 20).stepModel;
    return summary;
}

// A window's Korean texts, as the program's chart window would give them.
plot::ChartTexts KoreanTexts()
{
    plot::ChartTexts texts = plot::SweepChartTexts();
    texts.title = QStringLiteral("결과 그래프");
    texts.rain = QStringLiteral("비 %1 m/s");
    texts.amount = QStringLiteral("강우량 %1");
    texts.fewestAt = QStringLiteral("최소 %1 m/s");
    texts.separator = QStringLiteral(" · ");
    return texts;
}

} // namespace

class SweepChartTest : public QObject {
    Q_OBJECT

private slots:
    void oneSeriesPerRainWithItsCurvesAndFewestPoint();
    void sharedSettingsGoToTheSubtitle();
    void withWindTheStepsExpectationIsDrawnToo();
    void aChartOfNothingIsEmpty();
};

void SweepChartTest::oneSeriesPerRainWithItsCurvesAndFewestPoint()
{
    // Arriving out of order, as a sweep window's points may.
    const std::vector<experiment::PointSummary> summaries = {
        Summary(6, 4.5, 0, 120), Summary(2, 2, 0, 80), Summary(2, 4.5, 0, 170),
        Summary(6, 2, 0, 66),    Summary(4, 2, 0, 70), Summary(4, 4.5, 0, 118),
    };
    const plot::Chart chart = plot::MakeSweepChart(summaries, 20, QString(), KoreanTexts());
    QCOMPARE(chart.title, QStringLiteral("결과 그래프"));
    QCOMPARE(int(chart.series.size()), 2);
    const plot::ChartSeries& wet = chart.series[0];
    const plot::ChartSeries& dry = chart.series[1];
    QCOMPARE(wet.label, QStringLiteral("비 4.5 m/s (최소 4 m/s)"));
    QCOMPARE(dry.label, QStringLiteral("비 2 m/s (최소 6 m/s)"));
    QCOMPARE(int(wet.points.size()), 3);
    QCOMPARE(wet.points[0].x, 2.0); // sorted by speed
    QCOMPARE(wet.points[0].low, 167.0);
    QCOMPARE(wet.points[0].high, 173.0);
    QCOMPARE(wet.markedPoint.value(), std::size_t{1});
    QCOMPARE(dry.markedPoint.value(), std::size_t{2});

    // Both curves span the swept speeds, and the step's passes through its values there.
    QCOMPARE(int(wet.curves.size()), 2);
    for (const plot::ChartCurve& curve : wet.curves) {
        QVERIFY(curve.samples.size() > 10);
        QCOMPARE(curve.samples.front().x(), 2.0);
        QVERIFY(std::abs(curve.samples.back().x() - 6.0) < 1e-12);
        for (std::size_t i = 1; i < curve.samples.size(); ++i)
            QVERIFY(curve.samples[i].x() >= curve.samples[i - 1].x());
    }
    const plot::ChartCurve& step = wet.curves[0];
    experiment::PointSettings at = summaries[3].settings;
    at.rainSpeed = 4.5;
    at.personSpeed = 4;
    const double expected = experiment::Predict(at, 20).stepModel;
    QVERIFY(std::any_of(step.samples.begin(), step.samples.end(),
                        [&](const QPointF& sample) { return sample.x() == 4.0 && sample.y() == expected; }));
    QCOMPARE(wet.curves[1].style, plot::LineStyle::Dashed);
}

void SweepChartTest::sharedSettingsGoToTheSubtitle()
{
    const plot::Chart chart = plot::MakeSweepChart({Summary(2, 4.5, 0, 170), Summary(4, 4.5, 0, 118)}, 20,
                                                   QStringLiteral("10 crossings"), KoreanTexts());
    QCOMPARE(int(chart.series.size()), 1);
    QCOMPARE(chart.series[0].label, QStringLiteral("비 4.5 m/s (최소 4 m/s)"));
    QCOMPARE(chart.subtitle, QStringLiteral("강우량 5 · no wind · view 120 x 55 pixels (10 m) · 10 crossings"));
}

void SweepChartTest::withWindTheStepsExpectationIsDrawnToo()
{
    const plot::Chart chart =
        plot::MakeSweepChart({Summary(2, 4.5, 2, 100), Summary(4, 4.5, 2, 90), Summary(2, 4.5, -2, 150),
                              Summary(4, 4.5, -2, 130)},
                             20, QString());
    QCOMPARE(int(chart.series.size()), 2);
    QVERIFY(chart.series[0].label.startsWith(QStringLiteral("tail wind 2 m/s")));
    QVERIFY(chart.series[1].label.startsWith(QStringLiteral("head wind 2 m/s")));
    for (const plot::ChartSeries& series : chart.series) {
        QCOMPARE(int(series.curves.size()), 2);
        QCOMPARE(series.curves[0].style, plot::LineStyle::Solid);
        QCOMPARE(series.curves[1].style, plot::LineStyle::Dashed);
        for (const QPointF& sample : series.curves[0].samples)
            QVERIFY(std::isfinite(sample.y()) && sample.y() > 0);
    }
    // The tail wind's step curve passes through the step's expectation at 2 m/s, the
    // wind's speed, which is below the one at 4 m/s.
    const std::vector<QPointF>& tail = chart.series[0].curves[0].samples;
    const auto at = [&](double speed) {
        const auto sample = std::find_if(tail.begin(), tail.end(), [&](const QPointF& p) { return p.x() == speed; });
        return sample == tail.end() ? std::nan("") : sample->y();
    };
    experiment::PointSettings point;
    point.personSpeed = 2;
    point.rainSpeed = 4.5;
    point.windSpeed = 2;
    point.width = 120;
    point.height = 55;
    QCOMPARE(at(2), experiment::Predict(point, 20).stepModel);
    QVERIFY(at(2) < at(4));
}

void SweepChartTest::aChartOfNothingIsEmpty()
{
    const plot::Chart chart = plot::MakeSweepChart({}, 20, QStringLiteral("starting"));
    QVERIFY(chart.series.empty());
    QCOMPARE(chart.subtitle, QStringLiteral("starting"));
    QVERIFY(!chart.emptyText.isEmpty());
    // It still draws: axes and the empty text.
    const QImage image = plot::RenderChartImage(chart, QSize(400, 300), plot::DefaultChartStyle(14));
    QCOMPARE(image.size(), QSize(400, 300));
}

QTEST_MAIN(SweepChartTest)
#include "SweepChartTest.moc"
