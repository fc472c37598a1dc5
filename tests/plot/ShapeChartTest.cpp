#include "experiment/PointBody.h"
#include "plot/SweepChart.h"
#include "plot/WaterChart.h"

#include <QtTest>

namespace {

experiment::WaterSummary WaterAt(double speed, double mean, double standardError, experiment::BodyShapeKind shape)
{
    experiment::WaterSummary summary;
    summary.settings.personSpeed = speed;
    summary.settings.shape = shape;
    summary.count = 10;
    summary.mean = mean;
    summary.standardError = standardError;
    summary.low95 = mean - 2.262 * standardError;
    summary.high95 = mean + 2.262 * standardError;
    return summary;
}

experiment::PointSummary HitsAt(double speed, double mean, double standardError)
{
    experiment::PointSummary summary;
    summary.settings.personSpeed = speed;
    summary.settings.width = 120;
    summary.settings.height = 55;
    summary.count = 10;
    summary.mean = mean;
    summary.standardError = standardError;
    summary.low95 = mean - 2.262 * standardError;
    summary.high95 = mean + 2.262 * standardError;
    return summary;
}

} // namespace

class ShapeChartTest : public QObject {
    Q_OBJECT

private slots:
    void theChartNamesTheShapeAndDrawsItsTheory();
    void aMinimumWithinTheNoiseIsNotMarked();
};

void ShapeChartTest::theChartNamesTheShapeAndDrawsItsTheory()
{
    std::vector<experiment::WaterSummary> summaries = {WaterAt(1.5, 44.0, 0.1, experiment::BodyShapeKind::Ellipse),
                                                       WaterAt(5.0, 39.0, 0.1, experiment::BodyShapeKind::Ellipse)};
    for (auto& summary : summaries) {
        summary.settings.umbrellaRadius = 0.5;
        summary.settings.umbrellaHeight = 2.0;
    }
    const plot::Chart chart = plot::MakeWaterChart(summaries, QString());
    QVERIFY2(chart.subtitle.contains(QStringLiteral("ellipse, umbrella 0.5 m at 2 m")), qPrintable(chart.subtitle));
    QCOMPARE(int(chart.series.size()), 1);
    const plot::ChartCurve& theory = chart.series[0].curves.at(0);
    QCOMPARE(theory.label, QStringLiteral("the shape's theory (side face computed)"));
    experiment::WaterPoint at = summaries[1].settings;
    QCOMPARE(theory.samples.back().y(), experiment::PredictPointWater(at, experiment::RainOf(at)).Total());
    QCOMPARE(chart.series[0].markedPoint, std::optional<std::size_t>(1));

    const plot::Chart box = plot::MakeWaterChart({WaterAt(1.5, 58.0, 0.1, experiment::BodyShapeKind::Box),
                                                  WaterAt(5.0, 44.0, 0.1, experiment::BodyShapeKind::Box)},
                                                 QString());
    QCOMPARE(box.series[0].curves.at(0).label, QStringLiteral("box formula (side face computed)"));
}

// The sweep's case: 9.75 m/s a hair below 10 m/s with intervals that overlap. Nothing is
// marked, and no speed is named in the label; a clear minimum is.
void ShapeChartTest::aMinimumWithinTheNoiseIsNotMarked()
{
    const plot::Chart noise =
        plot::MakeSweepChart({HitsAt(9.25, 3120, 12), HitsAt(9.5, 3080, 12), HitsAt(9.75, 3050, 12),
                              HitsAt(10.0, 3056, 12)},
                             20, QString());
    QCOMPARE(noise.series.at(0).markedPoint, std::optional<std::size_t>());
    QVERIFY(!noise.series.at(0).label.contains(QStringLiteral("fewest at")));
    const plot::Chart clear =
        plot::MakeSweepChart({HitsAt(9.25, 3120, 12), HitsAt(9.5, 3080, 12), HitsAt(9.75, 3000, 12),
                              HitsAt(10.0, 3056, 12)},
                             20, QString());
    QCOMPARE(clear.series.at(0).markedPoint, std::optional<std::size_t>(2));
    QVERIFY(clear.series.at(0).label.contains(QStringLiteral("fewest at 9.75 m/s")));
    const plot::Chart water =
        plot::MakeWaterChart({WaterAt(2.0, 20.0, 0.2, experiment::BodyShapeKind::Box),
                              WaterAt(2.5, 19.8, 0.2, experiment::BodyShapeKind::Box),
                              WaterAt(3.0, 20.3, 0.2, experiment::BodyShapeKind::Box)},
                             QString());
    QCOMPARE(water.series.at(0).markedPoint, std::optional<std::size_t>());
}

QTEST_MAIN(ShapeChartTest)
#include "ShapeChartTest.moc"
