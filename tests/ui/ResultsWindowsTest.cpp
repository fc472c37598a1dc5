// The windows beside the main dialog: the results chart (Ctrl+G), which shows every walk
// of the dialog as a point in the series of its rain; the sweep window, which runs the
// engine on background threads, shows its progress, can be cancelled and keeps what
// finished; the CSV and the pictures they save. Driven through real widgets with real
// key and mouse events on the offscreen platform, on small fields so that sweeps are
// quick.
#include "MainDialogDriver.h"
#include "ModalAnswer.h"
#include "SweepWindowDriver.h"
#include "experiment/SweepRunner.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/TestProbe.h"
#include "tests/support/ThreadCount.h"
#include "crossingcsv/CrossingCsv.h"
#include "experiment/PointBody.h"
#include "experiment/WaterTheory.h"
#include "settings/MakePlan.h"
#include "ui/CResultsChartWnd.h"
#include "ui/CSweepWnd.h"
#include "ui/BodyView.h"
#include "ui/ChartView.h"
#include "ui/RealRainChart.h"
#include "ui/RainPreview.h"
#include "ui/RealRainBoxes.h"
#include "ui/RealRainPage.h"
#include "ui/RefusalText.h"
#include "ui/ResultsChart.h"
#include "ui/ResultsCsv.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QListWidget>
#include <QMap>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSlider>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QThreadPool>
#include <QXmlStreamReader>

#include <cmath>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

namespace {

using test::ChooseShape;
using test::kPatienceMs;
using test::OpenUmbrella;
using test::ShowRealRain;
using test::SmallField;
using test::Type;
using test::TypeInto;
using test::TypeShortWalks;

// A walk this fast (m/s) crosses the dialog's field in about a quarter of a second.
const QString kFastSpeed = QStringLiteral("40");

WalkResult Walk(double speed, int hits, double rainSpeed, int rainAmount, bool changed = false)
{
    WalkResult walk;
    walk.speed = speed;
    walk.hits = hits;
    walk.seconds = 10.42 / speed;
    walk.rainSpeed = rainSpeed;
    walk.rainAmount = rainAmount;
    walk.rainChanged = changed;
    walk.width = 600;
    walk.height = 273;
    walk.seed = 77;
    return walk;
}

const plot::ChartSeries* SeriesNamed(const plot::Chart& chart, const QString& label)
{
    for (const plot::ChartSeries& series : chart.series)
        if (series.label == label)
            return &series;
    return nullptr;
}

QStringList Labels(const plot::Chart& chart)
{
    QStringList labels;
    for (const plot::ChartSeries& series : chart.series)
        labels << series.label;
    return labels;
}

// A sweep run to its end on the caller's thread, recorded in the store as the sweep
// window records one.
void RunSweepInto(ResultsStore& store, const experiment::SweepPlan& plan)
{
    const std::size_t sweep = store.BeginSweep(plan, "# showerwalk-sweep test\n");
    experiment::RunOptions options;
    options.jobs = 2;
    std::vector<experiment::CrossingResult> results;
    options.onCrossing = [&](const experiment::CrossingResult& result) { results.push_back(result); };
    experiment::RunSweep(plan, options);
    for (const experiment::CrossingResult& result : results)
        store.AddCrossing(sweep, result);
    store.EndSweep(sweep, true);
}

experiment::SweepPlan SmallPlan(std::vector<double> speeds, int repeats)
{
    experiment::PointAxes axes;
    axes.personSpeeds = std::move(speeds);
    axes.rainSpeeds = {4.5};
    axes.rainAmounts = {5};
    axes.widths = {120};
    experiment::SweepPlan plan;
    plan.points = experiment::MakePoints(axes);
    plan.repeats = repeats;
    return plan;
}

// Types the name into the file dialog's name box and presses Enter.
void TypeFileName(QFileDialog* files, const QString& path)
{
    auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    name->setText(path); // typed keys are ASCII only, and the name is Korean
    QTest::keyClick(name, Qt::Key_Return);
}

} // namespace

class ResultsWindowsTest : public QObject, private test::MainDialogDriver {
    Q_OBJECT

private slots:
    void initTestCase();

    // The charts as data.
    void walksGoIntoTheSeriesOfTheirRain();
    void sweepChartShowsIntervalsCurvesAndTheFewest();
    void theFewestAreMarkedOnlyWhenFinishedAndClear_data();
    void theFewestAreMarkedOnlyWhenFinishedAndClear();
    void realRainLeastIsMarkedOnlyWhenFinishedAndClear_data();
    void realRainLeastIsMarkedOnlyWhenFinishedAndClear();

    // The main dialog and its chart.
    void theChartReadsAtItsSmallestSize();
    void aStrayWalkDoesNotSqueezeTheOthers();
    void bothWindowsDrawAtTheirSmallestAndLargestSizes();
    void ctrlGOpensTheChart_data();
    void ctrlGOpensTheChart();
    void theSystemMenuEntryOpensTheChart_data();
    void theSystemMenuEntryOpensTheChart();
    void theChartAnswersWhileTheDialogRunsModally();
    void ctrlEOpensTheSweepWindowWhichTakesTheKeys();
    void aWalkAddsItsPointToTheSeriesOfItsRain();
    void ctrlCCopiesTheResultLines_data();
    void ctrlCCopiesTheResultLines();

    // The sweep window.
    void aSweepRunsWithProgressAndFinishes_data();
    void aSweepRunsWithProgressAndFinishes();
    void windSweepHasASeriesOfItsOwnWind();
    void eachPageSavesWhatItShows_data();
    void eachPageSavesWhatItShows();
    void itsMessagesKeepTheKeyboardInTheSweepWindow();
    void whatAPageCannotRunIsSaidAtItsBox_data();
    void whatAPageCannotRunIsSaidAtItsBox();
    void eitherPagesBoxesFillTheSettingsAsNumbers_data();
    void eitherPagesBoxesFillTheSettingsAsNumbers();
    void whatEitherPageAcceptsTheToolRunsAgain_data();
    void whatEitherPageAcceptsTheToolRunsAgain();
    void aSweepStoppedMidwayKeepsWhatFinished_data();
    void aSweepStoppedMidwayKeepsWhatFinished();
    void liveRainFollowsTheEntries();

    // The sweep window's "실제 비" mode.
    void theModeSwitchShowsRealRainAndBack();
    void realRainShapesFillTheSettings_data();
    void realRainShapesFillTheSettings();
    void realRainShapeSweepRunsWithItsTheory();
    void realRainPeopleIn3DFillTheSettingsAndThePicture();
    void realRainWalkerIsSavedAsTheToolWritesIt();
    void realRainBestSpeedIsMarkedOnlyBeyondNoise_data();
    void realRainBestSpeedIsMarkedOnlyBeyondNoise();
    void realRainBodyPictureIsTheBodyCrossed_data();
    void realRainBodyPictureIsTheBodyCrossed();

    // Keeping results.
    void csvHasTheToolsColumnsAndReadsBack();
    void chartSavesAsPictures_data();
    void chartSavesAsPictures();

    // Shutting down.
    void closingEveryWindowInEveryStateLeavesNoThread_data();
    void closingEveryWindowInEveryStateLeavesNoThread();

private:
    std::unique_ptr<CShowerwalkDlg> OpenDialog();
    bool PersonInTheField() const
    {
        std::lock_guard lock(Driven()->m_sim.m_walkLock);
        return Driven()->m_sim.m_personX > 0.0;
    }
};

void ResultsWindowsTest::initTestCase()
{
    test::RunAsOnAGermanDesktop();
    // Qt converts and scales pictures on its global pool, whose idle threads linger for
    // half a minute: let them go at once, so that the threads counted are the program's.
    QThreadPool::globalInstance()->setExpiryTimeout(0);
}

std::unique_ptr<CShowerwalkDlg> ResultsWindowsTest::OpenDialog()
{
    auto dialog = std::make_unique<CShowerwalkDlg>();
    Drive(dialog.get());
    if (!dialog->Create(IDD_MAIN) || !QTest::qWaitForWindowActive(Window()))
        return nullptr;
    return dialog;
}

void ResultsWindowsTest::walksGoIntoTheSeriesOfTheirRain()
{
    // Two settings, one walk whose rain changed on the way; the first setting comes back.
    const std::vector<WalkResult> walks = {Walk(1.1, 4200, 4.5, 5), Walk(3.0, 2100, 4.0, 5),
                                           Walk(5.0, 1600, 4.0, 5, true), Walk(2.0, 2900, 4.5, 5)};
    const plot::Chart chart = WalksChart(walks);
    QCOMPARE(Labels(chart), (QStringList{QStringLiteral("비 4.5 m/s · 강우량 5"), QStringLiteral("비 4 m/s · 강우량 5"),
                                         QString::fromUtf8(kMixedSeriesLabel)}));

    const plot::ChartSeries* first = SeriesNamed(chart, QStringLiteral("비 4.5 m/s · 강우량 5"));
    QCOMPARE(first->points.size(), std::size_t{2});
    QCOMPARE(first->points[0].x, 1.1);
    QCOMPARE(first->points[0].y, 4200.0);
    QCOMPARE(first->points[1].x, 2.0);
    // The theory curve spans the walks' speeds and falls with speed in still air.
    QCOMPARE(first->curves.size(), std::size_t{1});
    const std::vector<QPointF>& curve = first->curves[0].samples;
    QVERIFY(curve.size() > 10);
    QCOMPARE(curve.front().x(), 1.1);
    QCOMPARE(curve.back().x(), 2.0);
    QVERIFY(curve.front().y() > curve.back().y());

    const plot::ChartSeries* mixed = SeriesNamed(chart, QString::fromUtf8(kMixedSeriesLabel));
    QCOMPARE(mixed->points.size(), std::size_t{1});
    QCOMPARE(mixed->points[0].y, 1600.0);
    QVERIFY(mixed->curves.empty()); // it stands for no setting, so no theory

    QVERIFY(WalksChart({}).series.empty());
}

void ResultsWindowsTest::sweepChartShowsIntervalsCurvesAndTheFewest()
{
    ResultsStore store;
    RunSweepInto(store, SmallPlan({1.0, 3.0, 9.0}, 4));
    const plot::Chart chart = SweepChart(store.Sweeps().front());
    QCOMPARE(chart.series.size(), std::size_t{1});
    const plot::ChartSeries& series = chart.series.front();
    QCOMPARE(series.points.size(), std::size_t{3});

    experiment::SummaryBuilder builder(store.Sweeps().front().plan);
    for (const experiment::CrossingResult& crossing : store.Sweeps().front().crossings)
        builder.Add(crossing);
    const std::vector<experiment::PointSummary> summaries = builder.Summaries();
    std::size_t fewest = 0;
    for (std::size_t i = 0; i < summaries.size(); ++i) {
        QCOMPARE(series.points[i].x, summaries[i].settings.personSpeed);
        QCOMPARE(series.points[i].y, summaries[i].mean);
        QCOMPARE(series.points[i].low, summaries[i].low95);
        QCOMPARE(series.points[i].high, summaries[i].high95);
        QVERIFY(series.points[i].low < series.points[i].y && series.points[i].y < series.points[i].high);
        if (summaries[i].mean < summaries[fewest].mean)
            fewest = i;
    }
    QCOMPARE(series.markedPoint, std::optional<std::size_t>(fewest));
    // Drawn as the tool draws it: the fewest's speed in the series' label.
    QVERIFY2(series.label.contains(QStringLiteral("가장 적게 %1 m/s").arg(summaries[fewest].settings.personSpeed)),
             qPrintable(series.label));
    // The steady-density curve and the step model's, the latter through the points' own
    // predictions.
    QCOMPARE(series.curves.size(), std::size_t{2});
    const auto step = std::find_if(series.curves.begin(), series.curves.end(), [](const plot::ChartCurve& curve) {
        return curve.label == QStringLiteral("이론 (걸음 단계 모형)");
    });
    QVERIFY(step != series.curves.end());
    for (const experiment::PointSummary& summary : summaries)
        QVERIFY(std::find(step->samples.begin(), step->samples.end(),
                          QPointF(summary.settings.personSpeed, summary.stepModel.predicted)) != step->samples.end());
}

void ResultsWindowsTest::theFewestAreMarkedOnlyWhenFinishedAndClear_data()
{
    // Hits of each crossing at 1, 3 and 9 m/s; a point with fewer than `repeats` crossings
    // is one a cancel cut short.
    QTest::addColumn<int>("repeats");
    QTest::addColumn<QList<QList<int>>>("hits");
    QTest::addColumn<int>("marked"); // -1: no mark
    QTest::newRow("a clear fewest") << 3 << QList<QList<int>>{{100, 101, 99}, {50, 51, 49}, {80, 81, 79}} << 1;
    QTest::newRow("within the noise") << 3 << QList<QList<int>>{{100, 60, 140}, {90, 50, 130}, {95, 55, 135}} << -1;
    // The last finished speed of a cancelled (or running) sweep is lowest only because the
    // faster ones are still to come: as the tool, no mark until its neighbours finish.
    QTest::newRow("the lowest point unfinished")
        << 3 << QList<QList<int>>{{100, 101, 99}, {50, 51, 49}, {1}} << -1;
    QTest::newRow("the next speed not begun") << 3 << QList<QList<int>>{{100, 101, 99}, {50, 51, 49}, {}} << -1;
    QTest::newRow("the fastest speed lowest, all finished")
        << 3 << QList<QList<int>>{{100, 101, 99}, {80, 81, 79}, {50, 51, 49}} << 2;
    QTest::newRow("one finished point, after a cancel") << 3 << QList<QList<int>>{{900, 901, 899}, {5}, {}} << -1;
    QTest::newRow("one crossing a speed") << 1 << QList<QList<int>>{{100}, {50}, {80}} << -1;
}

void ResultsWindowsTest::theFewestAreMarkedOnlyWhenFinishedAndClear()
{
    QFETCH(int, repeats);
    QFETCH(QList<QList<int>>, hits);
    QFETCH(int, marked);
    SweepRecord sweep;
    sweep.plan = SmallPlan({1.0, 3.0, 9.0}, repeats);
    for (qsizetype point = 0; point < hits.size(); ++point)
        for (qsizetype repeat = 0; repeat < hits[point].size(); ++repeat) {
            experiment::CrossingResult crossing;
            crossing.point = static_cast<std::size_t>(point);
            crossing.repeat = static_cast<int>(repeat);
            crossing.index = crossing.point * static_cast<std::size_t>(repeats) + static_cast<std::size_t>(repeat);
            crossing.hits = hits[point][repeat];
            sweep.crossings.push_back(crossing);
        }
    const plot::Chart chart = SweepChart(sweep);
    QCOMPARE(chart.series.size(), std::size_t{1});
    const plot::ChartSeries& series = chart.series.front();
    if (marked < 0) {
        QVERIFY(!series.markedPoint);
    } else {
        QVERIFY(series.markedPoint);
        QCOMPARE(series.points[*series.markedPoint].x, sweep.plan.points[static_cast<std::size_t>(marked)].personSpeed);
    }
}

// The same table for the 실제 비 page's chart, the hits read as mL: a running or cancelled
// physical sweep marks only what its finished points show, as the pixel page does.
void ResultsWindowsTest::realRainLeastIsMarkedOnlyWhenFinishedAndClear_data()
{
    theFewestAreMarkedOnlyWhenFinishedAndClear_data();
}

void ResultsWindowsTest::realRainLeastIsMarkedOnlyWhenFinishedAndClear()
{
    QFETCH(int, repeats);
    QFETCH(QList<QList<int>>, hits);
    QFETCH(int, marked);
    sweep::SweepSettings settings;
    settings.speed = *sweep::RangeList(1.0, 3.0, 1.0);
    settings.wind = *sweep::OneValue(0.0);
    settings.repeats = repeats;
    sweep::WaterSettings physical;
    physical.rainRate = *sweep::OneValue(10.0);
    physical.crossWind = *sweep::OneValue(0.0);
    settings.water = physical;
    const experiment::WaterPlan plan = sweep::MakeWaterPlan(settings);
    std::vector<experiment::WaterCrossingResult> crossings;
    for (qsizetype point = 0; point < hits.size(); ++point)
        for (qsizetype repeat = 0; repeat < hits[point].size(); ++repeat) {
            experiment::WaterCrossingResult crossing;
            crossing.point = static_cast<std::size_t>(point);
            crossing.repeat = static_cast<int>(repeat);
            crossing.index = crossing.point * static_cast<std::size_t>(repeats) + static_cast<std::size_t>(repeat);
            crossing.taken.front = hits[point][repeat];
            crossing.taken.finished = true;
            crossings.push_back(crossing);
        }
    const plot::Chart chart = RealRainChart(plan, crossings, false);
    QCOMPARE(chart.series.size(), std::size_t{1});
    const plot::ChartSeries& series = chart.series.front();
    if (marked < 0) {
        QVERIFY(!series.markedPoint);
        QVERIFY(series.markText.isEmpty());
    } else {
        QVERIFY(series.markedPoint);
        QCOMPARE(series.points[*series.markedPoint].x, plan.points[static_cast<std::size_t>(marked)].personSpeed);
    }
}

void ResultsWindowsTest::aStrayWalkDoesNotSqueezeTheOthers()
{
    // A walk at 1,000,000,000 m/s (the dialog accepts it) among ordinary ones.
    std::vector<WalkResult> walks = {Walk(1.0, 4200, 4.5, 5), Walk(2.0, 2900, 4.5, 5), Walk(1e9, 0, 4.5, 5),
                                     Walk(3.0, 2100, 4.5, 5)};
    const plot::Chart chart = WalksChart(walks);
    std::size_t points = 0;
    for (const plot::ChartSeries& series : chart.series) {
        points += series.points.size();
        for (const plot::ChartPoint& point : series.points)
            QVERIFY(point.x <= 3.0);
    }
    QCOMPARE(points, std::size_t{3});
    QCOMPARE(WalksOffTheChart(walks), std::size_t{1});
    QVERIFY(chart.x.to && *chart.x.to >= 3.0 && *chart.x.to < 4.0);
    QVERIFY2(chart.subtitle.contains(QStringLiteral("1번은 너무 빨라 그래프 밖")), qPrintable(chart.subtitle));
    // Drawn, the ordinary walks spread over the plot's width.
    const plot::ChartStyle style = plot::DefaultChartStyle(13);
    QImage probe(800, 500, QImage::Format_RGB32);
    const plot::ChartLayout layout = plot::LayoutChart(chart, QRectF(0, 0, 800, 500), style, &probe);
    QVERIFY(layout.Map(3.0, 0).x() - layout.Map(1.0, 0).x() > layout.plot.width() / 2);

    // Without the stray, the chart is as before: no cut, no note.
    walks.erase(walks.begin() + 2);
    const plot::Chart plain = WalksChart(walks);
    QVERIFY(!plain.x.to);
    QVERIFY(!plain.subtitle.contains(QStringLiteral("그래프 밖")));
}

void ResultsWindowsTest::theChartReadsAtItsSmallestSize()
{
    // Three settings, whose long labels put the legend under the plot; hits under 11,000.
    ResultsStore store;
    for (int rain = 1; rain <= 3; ++rain)
        for (double speed : {1.0, 2.0, 4.0})
            store.AddWalk(Walk(speed, static_cast<int>(10900 / speed / rain), rain * 2.0, 5));
    CResultsChartWnd window(store, SmallField());
    window.show();
    window.resize(1, 1); // as small as it lets itself be
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const ChartView& view = window.Chart();
    QImage probe(view.size(), QImage::Format_RGB32);
    const plot::ChartLayout layout =
        plot::LayoutChart(view.Chart(), QRectF(QPointF(0, 0), QSizeF(view.size())), view.Style(), &probe);
    const double em = view.Style().font.pixelSize();
    QVERIFY2(layout.plot.height() >= 6 * em, qPrintable(QString::number(layout.plot.height())));
    QVERIFY2(layout.plot.width() >= 12 * em, qPrintable(QString::number(layout.plot.width())));
    QVERIFY(layout.area.contains(layout.legend));
    // The y axis ends near the data, not at twice them.
    QVERIFY2(layout.y.to <= 10900 * 1.5, qPrintable(QString::number(layout.y.to)));
}

// Both windows with data, at their smallest size and at a large one: every box and button
// inside the window and unclipped. With SHOWERWALK_SCREENSHOTS naming a folder the
// pictures are saved there to be looked at (run once more with QT_SCALE_FACTOR=2).
void ResultsWindowsTest::bothWindowsDrawAtTheirSmallestAndLargestSizes()
{
    ResultsStore store;
    for (int rain = 1; rain <= 2; ++rain)
        for (double speed : {1.0, 2.0, 4.0, 8.0})
            store.AddWalk(Walk(speed, static_cast<int>(3000 / speed / rain + 400), rain * 2.0, 5));
    RunSweepInto(store, SmallPlan({2.0, 6.0, 10.0}, 3));
    CResultsChartWnd chart(store, SmallField());
    CSweepWnd sweep(store, SmallField());
    const QString folder = qEnvironmentVariable("SHOWERWALK_SCREENSHOTS");
    for (QWidget* window : {static_cast<QWidget*>(&chart), static_cast<QWidget*>(&sweep)}) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        for (const QSize size : {QSize(1, 1), QSize(1900, 1150)}) {
            window->resize(size);
            QTest::qWait(20);
            for (QWidget* child : window->findChildren<QWidget*>()) {
                if (!child->isVisible() || (!qobject_cast<QAbstractButton*>(child) && !qobject_cast<QLineEdit*>(child)))
                    continue;
                // Whole in the window, or in the pages a scroll area of it scrolls to (the
                // sweep window's, which fits a small screen so).
                QWidget* scrolled = window;
                for (QWidget* up = child->parentWidget(); up && up != window; up = up->parentWidget())
                    if (auto* area = qobject_cast<QScrollArea*>(up)) {
                        scrolled = area->widget();
                        break;
                    }
                const QRect inWindow(child->mapTo(scrolled, QPoint(0, 0)), child->size());
                QVERIFY2(scrolled->rect().contains(inWindow), qPrintable(child->objectName()));
                QVERIFY2(child->width() >= child->minimumSizeHint().width(), qPrintable(child->objectName()));
                if (qobject_cast<QLineEdit*>(child)) // a number like 12.345 shows whole
                    QVERIFY2(child->width() >= child->fontMetrics().horizontalAdvance(QStringLiteral("00.000")), qPrintable(child->objectName()));
            }
            if (!folder.isEmpty())
                window->grab().save(QStringLiteral("%1/%2-%3x%4.png").arg(folder, window->objectName()).arg(window->width()).arg(window->height()));
        }
    }
}

void ResultsWindowsTest::ctrlGOpensTheChart_data()
{
    QTest::addColumn<int>("focus");
    QTest::newRow("on Simulate") << IDC_SIMULATE;
    QTest::newRow("in the speed box") << IDC_PERSON_SPEED_EDIT;
    QTest::newRow("in the result list") << IDC_RESULT_LIST;
}

void ResultsWindowsTest::ctrlGOpensTheChart()
{
    QFETCH(int, focus);
    const auto dialog = OpenDialog();
    QVERIFY(dialog);
    QWidget* control = Item<QWidget>(focus);
    control->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(probe::Focused(), control);

    QTest::keyClick(control, Qt::Key_G, Qt::ControlModifier);
    CResultsChartWnd* chart = dialog->ResultsChart();
    QVERIFY(chart);
    QTRY_VERIFY(chart->isVisible());
    QCOMPARE(chart->windowTitle(), QStringLiteral("결과 그래프"));
    QCOMPARE(chart->window(), static_cast<QWidget*>(chart)); // a window of its own
    // Not blocked by the dialog's modal run: it belongs to the dialog's window.
    QCOMPARE(chart->parent(), static_cast<QObject*>(Window()));

    // Again: the same window comes back, no second one.
    chart->close();
    QVERIFY(QTest::qWaitForWindowActive(Window(), kPatienceMs)); // the key combination is the dialog window's
    QTest::keyClick(control, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(dialog->ResultsChart(), chart);
    QTRY_VERIFY(chart->isVisible());
    QCOMPARE(Window()->findChildren<CResultsChartWnd*>().size(), 1);
}

void ResultsWindowsTest::theSystemMenuEntryOpensTheChart_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("mouse") << QStringLiteral("mouse");
    QTest::newRow("menu key and mnemonic") << QStringLiteral("keys");
}

void ResultsWindowsTest::theSystemMenuEntryOpensTheChart()
{
    QFETCH(QString, how);
    const auto dialog = OpenDialog();
    QVERIFY(dialog);
    QMenu* menu = nullptr;
    if (how == "mouse") {
        menu = OpenSystemMenuByMouse();
        QVERIFY(menu);
        QAction* entry = SystemMenuEntry(menu, IDM_RESULTS_CHART);
        QVERIFY(entry);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    } else {
        QTest::keyClick(probe::Focused(), Qt::Key_Menu);
        menu = dialog->GetSystemMenu(FALSE)->Menu();
        QTRY_VERIFY(menu->isVisible());
        QTest::keyClick(menu, Qt::Key_G); // the entry's mnemonic
    }
    QTRY_VERIFY(dialog->ResultsChart() && dialog->ResultsChart()->isVisible());
    QCOMPARE(dialog->ResultsChart()->windowTitle(), QStringLiteral("결과 그래프"));
    QVERIFY(!menu->isVisible());
}

void ResultsWindowsTest::theChartAnswersWhileTheDialogRunsModally()
{
    // As the program runs it: modally, blocking every window that is not its own.
    CShowerwalkDlg dialog;
    Drive(&dialog);
    bool sweepOpened = false;
    QTimer driver;
    connect(&driver, &QTimer::timeout, this, [&] {
        // Ctrl+G is the dialog window's own key combination: once that window is active.
        if (!Window() || !Window()->isVisible() || !probe::ActiveModal() || !Window()->isActiveWindow())
            return;
        driver.stop();
        QTest::keyClick(probe::Focused() ? probe::Focused() : Window(), Qt::Key_G, Qt::ControlModifier);
        CResultsChartWnd* chart = dialog.ResultsChart();
        if (chart && QTest::qWaitForWindowActive(chart, kPatienceMs)) {
            // Through the window system, as a person's click comes, which a blocked window
            // would not get.
            auto* button = chart->findChild<QPushButton*>("openSweep");
            QTRY_VERIFY_WITH_TIMEOUT(button->isVisible() && chart->childAt(button->mapTo(chart, button->rect().center())) == button,
                                     kPatienceMs);
            QTest::mouseClick(chart->windowHandle(), Qt::LeftButton, {}, button->mapTo(chart, button->rect().center()));
            sweepOpened = QTest::qWaitFor([&] { return chart->SweepWindow() && chart->SweepWindow()->isVisible(); }, kPatienceMs);
        }
        QTest::mouseClick(Item<QPushButton>(IDCANCEL), Qt::LeftButton);
    });
    driver.start(20);
    QCOMPARE(dialog.DoModal(), static_cast<INT_PTR>(IDCANCEL));
    QVERIFY(sweepOpened);
    QVERIFY(!dialog.ResultsChart());
}

void ResultsWindowsTest::ctrlEOpensTheSweepWindowWhichTakesTheKeys()
{
    const auto dialog = OpenDialog();
    QVERIFY(dialog);
    QTest::keyClick(probe::Focused(), Qt::Key_E, Qt::ControlModifier);
    CResultsChartWnd* chart = dialog->ResultsChart();
    QVERIFY(chart && chart->SweepWindow());
    CSweepWnd* sweep = chart->SweepWindow();
    QVERIFY(QTest::qWaitForWindowActive(sweep, kPatienceMs));
    QVERIFY(!chart->isVisible()); // the sweep window alone
    QCOMPARE(sweep->parentWidget(), Window()); // the dialog's own tool, not the chart's
    QVERIFY(!Window()->isModal());             // nothing the dialog runs blocks it

    // The keys go where the focus is in the sweep window, Tab moving it from box to box.
    auto* from = sweep->findChild<QLineEdit*>("speedFrom");
    QTRY_COMPARE(probe::Focused(), static_cast<QWidget*>(from));
    QTest::keyClick(probe::Focused(), Qt::Key_Tab);
    QCOMPARE(probe::Focused(), static_cast<QWidget*>(sweep->findChild<QLineEdit*>("speedTo")));
    QTest::keyClick(probe::Focused(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(probe::Focused(), QStringLiteral("7.5"));
    QCOMPARE(sweep->findChild<QLineEdit*>("speedTo")->text(), QStringLiteral("7.5"));

    // Closed, it opens again by the same keys from the dialog.
    sweep->close();
    QTRY_VERIFY(!chart->SweepWindow());
    Window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Window(), kPatienceMs));
    QTest::keyClick(probe::Focused(), Qt::Key_E, Qt::ControlModifier);
    QVERIFY(chart->SweepWindow() && QTest::qWaitForWindowActive(chart->SweepWindow(), kPatienceMs));
}

void ResultsWindowsTest::aWalkAddsItsPointToTheSeriesOfItsRain()
{
    const auto dialog = OpenDialog();
    QVERIFY(dialog);
    QTest::keyClick(Window(), Qt::Key_G, Qt::ControlModifier);
    CResultsChartWnd* chart = dialog->ResultsChart();
    QVERIFY(chart);
    QVERIFY(chart->Chart().Chart().series.empty());

    // The rain slider to 7 by keys: the walk's rain is 7 m/s, not the 4.5 it started with.
    auto* rainSlider = Item<QSlider>(IDC_RAIN_SPEED_SLIDER);
    rainSlider->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(rainSlider, Qt::Key_Right);
    QCOMPARE(rainSlider->value(), 7);
    QTRY_COMPARE(static_cast<double>(dialog->m_sim.m_params.rainSpeed), 7.0); // the rain has it before the walk
    StartWalk(kFastSpeed);
    QTRY_COMPARE_WITH_TIMEOUT(Lines().size(), 1, kPatienceMs);
    QTRY_COMPARE(chart->Chart().Chart().series.size(), std::size_t{1});
    const plot::ChartSeries* series = SeriesNamed(chart->Chart().Chart(), QStringLiteral("비 7 m/s · 강우량 5"));
    QVERIFY2(series, qPrintable(Labels(chart->Chart().Chart()).join(u", ")));
    QCOMPARE(series->points.size(), std::size_t{1});
    QCOMPARE(series->points[0].x, 40.0);
    // The point is the line's walk: "40.0 m/s: N rain hits, ..." has its hits.
    const QRegularExpressionMatch line = QRegularExpression(QStringLiteral("^40\\.0 m/s: (\\d+) rain hits")).match(Lines()[0]);
    QVERIFY2(line.hasMatch(), qPrintable(Lines()[0]));
    QCOMPARE(series->points[0].y, line.captured(1).toDouble());
    QVERIFY(!series->curves.empty());

    // A slider moved during the walk: the walk stands for no one rain.
    StartWalk(QStringLiteral("4"));
    QTRY_VERIFY_WITH_TIMEOUT(PersonInTheField(), kPatienceMs); // some of its steps have run
    auto* amountSlider = Item<QSlider>(IDC_RAIN_AMOUNT_SLIDER);
    amountSlider->setFocus(Qt::TabFocusReason);
    QTest::keyClick(amountSlider, Qt::Key_Right);
    QVERIFY(Walking());
    QTRY_COMPARE_WITH_TIMEOUT(Lines().size(), 2, kPatienceMs);
    QTRY_COMPARE(chart->Chart().Chart().series.size(), std::size_t{2});
    const plot::ChartSeries* mixed = SeriesNamed(chart->Chart().Chart(), QString::fromUtf8(kMixedSeriesLabel));
    QVERIFY(mixed);
    QCOMPARE(mixed->points.size(), std::size_t{1});
    QCOMPARE(mixed->points[0].x, 4.0);
    series = SeriesNamed(chart->Chart().Chart(), QStringLiteral("비 7 m/s · 강우량 5"));
    QCOMPARE(series->points.size(), std::size_t{1});
}

void ResultsWindowsTest::ctrlCCopiesTheResultLines_data()
{
    QTest::addColumn<int>("selected");
    QTest::newRow("none selected: every line") << -1;
    QTest::newRow("the second selected") << 1;
}

void ResultsWindowsTest::ctrlCCopiesTheResultLines()
{
    QFETCH(int, selected);
    const auto dialog = OpenDialog();
    QVERIFY(dialog);
    for (int walk = 1; walk <= 2; ++walk) {
        StartWalk(kFastSpeed);
        QTRY_COMPARE_WITH_TIMEOUT(Lines().size(), walk, kPatienceMs);
    }
    auto* list = Item<QListWidget>(IDC_RESULT_LIST);
    if (selected >= 0) {
        const QRect row = list->visualItemRect(list->item(selected));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(list->currentRow(), selected);
    } else {
        list->setFocus(Qt::TabFocusReason);
    }
    QTRY_COMPARE(probe::Focused(), static_cast<QWidget*>(list));
    platform::ui::SetClipboardText("nothing yet");
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);

    const QString expected = selected >= 0 ? Lines()[selected] + u'\n' : Lines().join(u'\n') + u'\n';
    QCOMPARE(QString::fromStdString(platform::ui::ClipboardText()), expected);
}

// A small sweep of either page runs to its end: the bar moving on as crossings finish,
// "실행" off until the end, every crossing in order and the engine's own, the header's
// command line the one that reruns it; the pixel chart in hits with its curves, the
// physical one in mL with the box formula's curve and every text in Korean.
void ResultsWindowsTest::aSweepRunsWithProgressAndFinishes_data()
{
    QTest::addColumn<bool>("physical");
    QTest::addColumn<QStringList>("boxes"); // name, text, name, text, ...
    QTest::addColumn<QString>("enterIn");   // the box Enter runs from; empty: a click on "실행"
    QTest::addColumn<QString>("command");   // in the header's command line
    QTest::newRow("pixel") << false << QStringList{"speedFrom", "2", "speedTo", "10", "speedStep", "4", "repeats", "3"}
                           << QString() << QStringLiteral("--speed 2:10:4");
    // The cross wind wets the side face, which is computed.
    QTest::newRow("실제 비") << true
                           << QStringList{"waterSpeedFrom", "2", "waterSpeedTo", "4", "waterSpeedStep", "1",
                                          "waterRepeats", "3", "distance", "5", "crossWind", "1"}
                           << QStringLiteral("distance") << QStringLiteral("--rain-rate 10 --drop-size marshall-palmer");
}

void ResultsWindowsTest::aSweepRunsWithProgressAndFinishes()
{
    QFETCH(bool, physical);
    QFETCH(QStringList, boxes);
    QFETCH(QString, enterIn);
    QFETCH(QString, command);
    ResultsStore store;
    CSweepWnd window(store, SmallField());
    QWidget* page = test::ShownPage(window, physical);
    QVERIFY(page);
    QCOMPARE(window.windowTitle(), QStringLiteral("자동 비교"));
    const test::PageNames names = test::NamesOf(physical);
    TypeInto(page, boxes);
    auto* progress = page->findChild<QProgressBar*>(names.progress);
    auto* run = page->findChild<QPushButton*>(names.run);
    QList<int> seen;
    connect(progress, &QProgressBar::valueChanged, this, [&seen](int value) { seen << value; });
    if (enterIn.isEmpty())
        QTest::mouseClick(run, Qt::LeftButton);
    else
        QTest::keyClick(page->findChild<QLineEdit*>(enterIn), Qt::Key_Return); // Enter runs
    QVERIFY(window.Running());
    QCOMPARE(progress->maximum(), 9);
    QVERIFY(!run->isEnabled());

    QTRY_VERIFY_WITH_TIMEOUT(!window.Running(), kPatienceMs);
    QCOMPARE(progress->value(), 9);
    QVERIFY(seen.size() > 2); // it moved on as crossings finished, not only at the end
    QVERIFY(page->findChild<QLabel*>(names.status)->text().startsWith(QStringLiteral("끝남")));
    QVERIFY(run->isEnabled());
    const plot::Chart& chart = page->findChild<ChartView*>(names.chart)->Chart();
    QCOMPARE(chart.series.size(), std::size_t{1});
    const plot::ChartSeries& series = chart.series.front();
    QCOMPARE(series.points.size(), std::size_t{3});

    if (!physical) {
        QCOMPARE(store.Sweeps().size(), std::size_t{1});
        QVERIFY(store.SweepsOf<experiment::WaterMode>().Sweeps().empty());
        const SweepRecord& sweep = store.Sweeps().front();
        QVERIFY(sweep.finished);
        QCOMPARE(sweep.crossings.size(), std::size_t{9});
        QCOMPARE(sweep.plan.points.size(), std::size_t{3});
        QCOMPARE(sweep.plan.points.front().width, 120);
        for (std::size_t i = 0; i < sweep.crossings.size(); ++i)
            QCOMPARE(sweep.crossings[i].index, i); // in order
        // The crossings are the engine's own: the same plan run again gives the same hits.
        ResultsStore again;
        RunSweepInto(again, sweep.plan);
        for (std::size_t i = 0; i < sweep.crossings.size(); ++i)
            QCOMPARE(again.Sweeps().front().crossings[i].hits, sweep.crossings[i].hits);
        QVERIFY2(QString::fromStdString(sweep.csvHeader).contains(command), sweep.csvHeader.c_str());
        // Three crossings a speed leave the fastest two within each other's noise: nothing
        // is marked, as the tool's chart marks the fewest only beyond noise (FindFewest).
        QVERIFY(!series.markedPoint.has_value());
        QVERIFY(!series.curves.empty());
        return;
    }

    RealRainPage* water = window.RealRain();
    QVERIFY(store.Sweeps().empty()); // the pixel mode's results are not touched
    QCOMPARE(water->Crossings().size(), std::size_t{9});
    QVERIFY2(QString::fromStdString(water->CsvHeader()).contains(command), water->CsvHeader().c_str());
    // The engine's own water: the plan run again on this thread gives the same.
    for (std::size_t i = 0; i < water->Crossings().size(); ++i) {
        const experiment::WaterCrossingResult& crossing = water->Crossings()[i];
        QCOMPARE(crossing.index, i);
        QVERIFY(crossing.taken.finished);
        QCOMPARE(experiment::RunWaterCrossing(water->Plan(), i).taken.Total(), crossing.taken.Total());
        QVERIFY(crossing.taken.side > 0.0); // the cross wind's computed face
    }
    QCOMPARE(chart.y.unit, QStringLiteral("mL"));
    for (std::size_t i = 0; i < series.points.size(); ++i) {
        const plot::ChartPoint& point = series.points[i];
        QCOMPARE(point.x, water->Plan().points[i].personSpeed);
        QVERIFY(point.low < point.y && point.y < point.high); // three crossings: an interval
        // A 5 m walk in 10 mm/h takes a few mL, within a few percent of the box formula.
        const double formula = experiment::PredictBoxWater(water->Plan().points[i]).Total();
        QVERIFY2(std::abs(point.y / formula - 1.0) < 0.05, qPrintable(QString::number(point.y / formula)));
    }
    QVERIFY(series.markedPoint.has_value());
    QCOMPARE(series.curves.size(), std::size_t{1});
    for (const QPointF& sample : series.curves.front().samples) {
        experiment::WaterPoint at = water->Plan().points.front();
        at.personSpeed = sample.x();
        QCOMPARE(sample.y(), experiment::PredictBoxWater(at).Total());
    }
    QVERIFY(series.label.contains(QStringLiteral("강우 강도 10 mm/h")));
    // Every text of the chart in Korean (the spectrum keeps its authors' names).
    QStringList texts{chart.title, chart.subtitle, chart.markLegend, chart.x.title, chart.y.title, series.label,
                      series.curves.front().label};
    const QString all = texts.join(u' ').remove(QStringLiteral("Marshall–Palmer"));
    QVERIFY2(!all.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}"))), qPrintable(all));
}

void ResultsWindowsTest::windSweepHasASeriesOfItsOwnWind()
{
    ResultsStore store;
    CSweepWnd window(store, SmallField());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Type(window.findChild<QLineEdit*>("speedFrom"), QStringLiteral("1"));
    Type(window.findChild<QLineEdit*>("speedTo"), QStringLiteral("3"));
    Type(window.findChild<QLineEdit*>("speedStep"), QStringLiteral("1"));
    Type(window.findChild<QLineEdit*>("repeats"), QStringLiteral("2"));
    Type(window.findChild<QLineEdit*>("wind"), QStringLiteral("2"));
    QTest::mouseClick(window.findChild<QPushButton*>("run"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window.Running(), kPatienceMs);

    const SweepRecord& sweep = store.Sweeps().front();
    QVERIFY(sweep.finished);
    for (const experiment::PointSettings& point : sweep.plan.points)
        QCOMPARE(point.windSpeed, 2.0);
    QVERIFY(QString::fromStdString(sweep.csvHeader).contains(QStringLiteral("--wind 2")));
    const plot::Chart& chart = window.findChild<ChartView*>("sweepChart")->Chart();
    // A lone series is named by its rain; what it shares with the chart is in the subtitle.
    QCOMPARE(Labels(chart), QStringList{QStringLiteral("비 4.5 m/s")});
    QVERIFY2(chart.subtitle.contains(QStringLiteral("강우량 5 · 뒷바람 2 m/s")), qPrintable(chart.subtitle));
    // Both predictions know the wind: the continuous count's curve and the step model's.
    QCOMPARE(chart.series.front().curves.size(), std::size_t{2});
    for (const plot::ChartCurve& curve : chart.series.front().curves) {
        QVERIFY(!curve.samples.empty());
        for (const QPointF& sample : curve.samples)
            QVERIFY(std::isfinite(sample.y()) && sample.y() > 0.0);
    }
    QCOMPARE(chart.series.front().points.size(), std::size_t{3});
}

// "저장" (Ctrl+S in a box) saves the sweep of the page shown, not the other mode's nor the
// main dialog's walks: the tool's CSV, whose header's command line makes the very same
// rows with the tool, and the chart as PNG or SVG; before a sweep ran, a message and no
// file; never through a link.
void ResultsWindowsTest::eachPageSavesWhatItShows_data()
{
    QTest::addColumn<bool>("physical");
    QTest::addColumn<QStringList>("boxes"); // name, text, name, text, ...
    QTest::addColumn<int>("crossings");
    QTest::addColumn<QString>("command");     // in the header's command line
    QTest::addColumn<QStringList>("columns"); // among the CSV's columns
    QTest::addColumn<QStringList>("pictured"); // in the SVG's texts
    QTest::newRow("pixel") << false << QStringList{"speedFrom", "2", "speedTo", "6", "speedStep", "4", "repeats", "2"} << 4
                           << QStringLiteral("--speed 2:6:4") << QStringList{"hits"} << QStringList{"자동 비교"};
    QTest::newRow("실제 비") << true
                           << QStringList{"waterSpeedFrom", "2", "waterSpeedTo", "4", "waterSpeedStep", "1",
                                          "waterRepeats", "3", "distance", "5", "waterWind", "-1"}
                           << 9 << QStringLiteral("--rain-rate 10") << QStringList{"water_ml"}
                           << QStringList{"실제 비", "mL"};
}

void ResultsWindowsTest::eachPageSavesWhatItShows()
{
    QFETCH(bool, physical);
    QFETCH(QStringList, boxes);
    QFETCH(int, crossings);
    QFETCH(QString, command);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, pictured);
    // The main dialog has a walk of its own: what the sweep window saves is its sweep.
    ResultsStore store;
    store.AddWalk(Walk(1.1, 4200, 4.5, 5));
    CSweepWnd window(store, SmallField());
    QWidget* page = test::ShownPage(window, physical);
    QVERIFY(page);
    QTemporaryDir scratch;
    {
        // Nothing ran yet: a message over the window, and no file.
        QString shown;
        const auto nothing = test::ModalAnswer::For<QMessageBox>([&shown](QMessageBox* messageBox) {
            shown = messageBox->text();
            QTest::keyClick(messageBox, Qt::Key_Return);
        });
        QVERIFY(!window.SaveAs(scratch.filePath(QStringLiteral("nothing.csv"))));
        QVERIFY(nothing->Answered());
        QVERIFY2(shown.startsWith(QStringLiteral("저장할 결과가 없습니다")), qPrintable(shown));
        QVERIFY(!QFile::exists(scratch.filePath(QStringLiteral("nothing.csv"))));
    }
    TypeInto(page, boxes);
    QTest::mouseClick(page->findChild<QPushButton*>(test::NamesOf(physical).run), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window.Running(), kPatienceMs);

    // Ctrl+S in a box, a name typed into the file dialog, Enter.
    const QString csvName = scratch.filePath(QStringLiteral("sweep.csv"));
    const auto answer = test::ModalAnswer::For<QFileDialog>([&](QFileDialog* dialog) { TypeFileName(dialog, csvName); });
    QTest::keyClick(page->findChild<QLineEdit*>(boxes.front()), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(answer->Answered(), kPatienceMs);
    QFile csvFile(csvName);
    QTRY_VERIFY(csvFile.exists());
    QVERIFY(csvFile.open(QIODevice::ReadOnly));
    const QByteArray csv = csvFile.readAll();
    QVERIFY(csv.startsWith("# showerwalk-sweep"));
    QVERIFY(!csv.contains("# interrupted"));
    for (const QString& column : columns)
        QVERIFY2(csv.contains(column.toUtf8()), csv.constData());
    // The columns and a row per crossing (the walk not among them).
    QCOMPARE(csv.count('\n') - csv.count("\n#") - 1, 1 + crossings);

    // The header's command line, run by the tool, writes these very rows; the physical
    // mode's header too, byte for byte.
    QVERIFY2(test::HeaderCommand(csv).contains(command), csv.constData());
    const test::ToolRun tool = test::RerunHeader(csv, {"--quiet"});
    QCOMPARE(tool.exitCode, 0);
    const auto rows = [](const QByteArray& text) { return text.mid(text.indexOf("\ncrossing,") + 1); };
    QVERIFY(csv.contains("\ncrossing,") && rows(csv).size() > 100);
    QCOMPARE(rows(tool.out), rows(csv));
    if (physical)
        QCOMPARE(tool.out, csv);

    // The chart as PNG and SVG: the page's, at the saved size.
    const QString png = scratch.filePath(QStringLiteral("sweep.png"));
    const QString svg = scratch.filePath(QStringLiteral("sweep.svg"));
    QVERIFY(window.SaveAs(png));
    QVERIFY(window.SaveAs(svg));
    QCOMPARE(QImage(png).size(), QSize(1200, 800));
    QFile svgFile(svg);
    QVERIFY(svgFile.open(QIODevice::ReadOnly));
    const QString svgText = QString::fromUtf8(svgFile.readAll());
    for (const QString& words : pictured)
        QVERIFY2(svgText.contains(words), qPrintable(words));
    QVERIFY(!svgText.contains(QStringLiteral("주 대화 상자에서 건넌")));

    // Never through a link: the file it points to stays as it was.
    const QString other = scratch.filePath(QStringLiteral("other.txt"));
    { QFile file(other); QVERIFY(file.open(QIODevice::WriteOnly)); file.write("mine\n"); }
    const QString link = scratch.filePath(QStringLiteral("link.csv"));
    QVERIFY(QFile::link(other, link));
    const auto dismiss = test::ModalAnswer::For<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    QVERIFY(!window.SaveAs(link));
    QVERIFY(dismiss->Answered());
    QFile kept(other);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("mine\n"));
    // The other mode's sweeps are not touched.
    QVERIFY(physical ? store.Sweeps().empty() : store.SweepsOf<experiment::WaterMode>().Sweeps().empty());
}

void ResultsWindowsTest::itsMessagesKeepTheKeyboardInTheSweepWindow()
{
    // With the main dialog open and the sweep window opened from it by Ctrl+E.
    const auto dialog = OpenDialog();
    QVERIFY(dialog);
    QTest::keyClick(probe::Focused(), Qt::Key_E, Qt::ControlModifier);
    CSweepWnd* window = dialog->ResultsChart()->SweepWindow();
    QVERIFY(window && QTest::qWaitForWindowActive(window, kPatienceMs));
    auto* repeats = window->findChild<QLineEdit*>("repeats");
    Type(repeats, QStringLiteral("lots"));
    QWidget* over = nullptr;
    const auto answer = test::ModalAnswer::For<QMessageBox>([&](QMessageBox* box) {
        over = box->parentWidget();
        QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::keyClick(repeats, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(answer->Answered(), kPatienceMs);
    QCOMPARE(over, static_cast<QWidget*>(window));
    // The keyboard is back in the box, so a second Enter is the sweep window's again and
    // starts no walk in the dialog.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(window));
    QTRY_COMPARE(probe::Focused(), static_cast<QWidget*>(repeats));
    const auto again = test::ModalAnswer::For<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    QTest::keyClick(probe::Focused(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(again->Answered(), kPatienceMs);
    QVERIFY(!PersonInTheField());
}

// A value either page cannot run: a message over the window naming the box (what the page
// reads itself: the box's title, then what is wrong) or in the window's own sentence for
// the setting (what the engine refuses for the settings together, with no word of its
// English), the keyboard back in that box with its text chosen, whatever had the focus
// before, and nothing run.
void ResultsWindowsTest::whatAPageCannotRunIsSaidAtItsBox_data()
{
    QTest::addColumn<bool>("physical");
    QTest::addColumn<int>("width"); // of the pixel field; 0: the small field
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("whole"); // the message as said, or how it begins
    QTest::addColumn<bool>("enter"); // Enter in the box, or "실행" with the focus elsewhere
    // The pixel page, by Enter in the box (as "실행" does).
    static const QMap<QString, QString> titles{
        {"speedFrom", "사람 속도의 시작(m/s)"}, {"speedTo", "사람 속도의 끝(m/s)"}, {"speedStep", "사람 속도의 간격(m/s)"},
        {"repeats", "속도마다 반복(번)"},       {"rainSpeed", "비 속도(m/s)"},        {"rainAmount", "강우량(1~100)"},
        {"wind", "바람(m/s)"}};
    const auto pixel = [](const char* row, const char* box, const char* text, const QString& message) {
        QTest::newRow(row) << false << 0 << QString::fromUtf8(box) << QString::fromUtf8(text)
                           << titles.value(QString::fromUtf8(box)) + QStringLiteral(": ") + message << false << true;
    };
    const QString number = QStringLiteral("숫자를 입력하십시오.");
    pixel("no number", "speedFrom", "fast", number);
    pixel("empty", "rainSpeed", "", number);
    pixel("not a finite number", "wind", "inf", number);
    pixel("no whole number", "repeats", "lots", QStringLiteral("정수를 입력하십시오."));
    pixel("zero step", "speedStep", "0", QStringLiteral("속도 간격은 0보다 커야 합니다."));
    pixel("to below from", "speedTo", "0.1", QStringLiteral("끝 속도는 시작 속도보다 작을 수 없습니다."));
    // The speeds' ranges are the tool's (sweep::CheckSpeedRange), so that a sweep the window
    // starts is one its header's command line reruns.
    pixel("negative rain", "rainSpeed", "-1", QStringLiteral("비 속도는 0.1에서 50 m/s 사이여야 합니다."));
    pixel("rain too slow", "rainSpeed", "0.000001", QStringLiteral("비 속도는 0.1에서 50 m/s 사이여야 합니다."));
    pixel("person too slow", "speedFrom", "0.00001", QStringLiteral("사람 속도는 0.01에서 15 m/s 사이여야 합니다."));
    pixel("person too fast", "speedTo", "20", QStringLiteral("사람 속도는 0.01에서 15 m/s 사이여야 합니다."));
    pixel("amount above 100", "rainAmount", "101", QStringLiteral("강우량은 1에서 100 사이여야 합니다."));
    pixel("no repeats", "repeats", "0", QStringLiteral("반복은 1번에서 1000번 사이여야 합니다."));
    pixel("gale", "wind", "-150", QStringLiteral("바람은 -120에서 120 m/s 사이여야 합니다."));
    pixel("too many speeds", "speedStep", "0.001", QStringLiteral("속도가 너무 많습니다"));
    const auto refusal = [](experiment::Setting setting) { return QString::fromStdString(RefusalText(setting)); };
    // What the pixel engine refuses (a person or rain too slow to finish is out of the
    // speeds' ranges before it sees them): 1 % of a 40-pixel row is no drop at all.
    QTest::newRow("no drop in a row") << false << 40 << QStringLiteral("rainAmount") << QStringLiteral("1")
                                      << refusal(experiment::Setting::RainAmount) << true << false;
    // The physical page, by "실행".
    const auto water = [](const char* row, const char* box, const char* text, const QString& message) {
        QTest::newRow(row) << true << 0 << QString::fromUtf8(box) << QString::fromUtf8(text) << message << true << false;
    };
    water("실제 비: no number", "rainRate", "heavy", QStringLiteral("강우 강도(mm/h): 숫자를 입력하십시오."));
    water("실제 비: no repeats", "waterRepeats", "0", QStringLiteral("속도마다 반복(번): 반복은 1번에서 1000번 사이여야 합니다."));
    water("실제 비: to below from", "waterSpeedTo", "0.5",
          QStringLiteral("사람 속도의 끝(m/s): 끝 속도는 시작 속도보다 작을 수 없습니다."));
    water("실제 비: no rain", "rainRate", "0", refusal(experiment::Setting::RainRate));
    water("실제 비: cloudburst", "rainRate", "1500", refusal(experiment::Setting::RainRate));
    water("실제 비: hail-sized drops", "dropDiameter", "9", refusal(experiment::Setting::DropSize));
    water("실제 비: a giant's depth", "bodyDepth", "11", refusal(experiment::Setting::Body));
    water("실제 비: no breadth", "bodyBreadth", "0", refusal(experiment::Setting::Body));
    water("실제 비: no walk", "distance", "0", refusal(experiment::Setting::Distance));
    water("실제 비: gale across", "crossWind", "-150", refusal(experiment::Setting::CrossWind));
    water("실제 비: gale along", "waterWind", "150", QStringLiteral("바람(m/s): 바람은 -120에서 120 m/s 사이여야 합니다."));
    water("실제 비: person too fast", "waterSpeedTo", "20",
          QStringLiteral("사람 속도의 끝(m/s): 사람 속도는 0.01에서 15 m/s 사이여야 합니다."));
    // The body's shape: a lean on the ellipse, an umbrella under the head or of no width.
    water("실제 비: a leaning ellipse", "lean", "10", refusal(experiment::Setting::Lean));
    water("실제 비: a box leaning flat", "lean", "75", refusal(experiment::Setting::Lean));
    water("실제 비: umbrella under the head", "umbrellaHeight", "1.5", refusal(experiment::Setting::Umbrella));
    water("실제 비: umbrella of no width", "umbrellaRadius", "0", refusal(experiment::Setting::Umbrella));
    water("실제 비: umbrella not a number", "umbrellaHeight", "high", QStringLiteral("우산 높이(m): 숫자를 입력하십시오."));
}

void ResultsWindowsTest::whatAPageCannotRunIsSaidAtItsBox()
{
    QFETCH(bool, physical);
    QFETCH(int, width);
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(bool, whole);
    QFETCH(bool, enter);
    SweepWindowOptions options = SmallField();
    if (width > 0) {
        options.width = width;
        options.height = experiment::DialogHeightFor(width);
    }
    ResultsStore store;
    CSweepWnd window(store, options);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QWidget* page = &window;
    if (physical) {
        page = ShowRealRain(window);
        TypeShortWalks(page);
        if (box == u"dropDiameter") {
            auto* kind = page->findChild<QComboBox*>("dropKind");
            kind->setFocus();
            QTest::keyClick(kind, Qt::Key_Down);
        }
        if (box == u"lean")
            ChooseShape(page, text == u"10" ? 2 : 1); // the ellipse, or the leaning box
        if (box.startsWith(u"umbrella"))
            OpenUmbrella(page, QStringLiteral("0.5"), QStringLiteral("2"));
    }
    auto* edit = page->findChild<QLineEdit*>(box);
    QVERIFY2(edit, qPrintable(box));
    Type(edit, text);

    QString shown;
    QWidget* over = nullptr;
    bool captionFits = false;
    const auto answer = test::ModalAnswer::For<QMessageBox>([&](QMessageBox* messageBox) {
        shown = messageBox->text();
        over = messageBox->parentWidget();
        // Room for the caption and the title bar's buttons: not cut to "Show...walk".
        captionFits = messageBox->width() >= messageBox->fontMetrics().horizontalAdvance(messageBox->windowTitle()) + 120;
        QTest::keyClick(messageBox, Qt::Key_Return);
    });
    if (enter) {
        QTest::keyClick(edit, Qt::Key_Return); // Enter in a box runs, as "실행" does
    } else {
        // The focus starts elsewhere, so that only the refusal can bring it to the box.
        const char* other = physical ? (box == u"waterRepeats" ? "distance" : "waterRepeats")
                                     : (box == u"repeats" ? "wind" : "repeats");
        page->findChild<QLineEdit*>(other)->setFocus();
        QTest::mouseClick(page->findChild<QPushButton*>(test::NamesOf(physical).run), Qt::LeftButton);
    }
    QTRY_VERIFY_WITH_TIMEOUT(answer->Answered(), kPatienceMs);
    if (whole)
        QCOMPARE(shown, message);
    else
        QVERIFY2(shown.startsWith(message), qPrintable(shown));
    QVERIFY2(!shown.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}"))), qPrintable(shown)); // no English
    QCOMPARE(over, static_cast<QWidget*>(&window));
    QVERIFY(captionFits);
    QVERIFY(!window.Running());
    QVERIFY(store.Sweeps().empty());
    QVERIFY(store.SweepsOf<experiment::WaterMode>().Sweeps().empty());
    QTRY_COMPARE(probe::Focused(), static_cast<QWidget*>(edit));
    QCOMPARE(edit->selectedText(), text);
}

// Both pages' boxes at the edges of what they accept, and just beyond: what a page accepts,
// the tool takes from the header's command line (here asked for a shard of no crossing,
// so that it checks everything and runs nothing); what it turns down, it says so.
void ResultsWindowsTest::whatEitherPageAcceptsTheToolRunsAgain_data()
{
    QTest::addColumn<bool>("physical");
    QTest::addColumn<QStringList>("boxes"); // name, text, name, text, ...
    QTest::addColumn<bool>("accepted");
    const QStringList people = {"speedFrom", "0.01", "speedTo", "15", "speedStep", "14.99", "repeats", "1"};
    const QStringList walkers = {"waterSpeedFrom", "0.01", "waterSpeedTo", "15", "waterSpeedStep", "14.99",
                                 "waterRepeats", "1"};
    QTest::newRow("pixel: slowest rain, strong head wind")
        << false << people + QStringList{"rainSpeed", "0.1", "wind", "-80", "rainAmount", "1"} << true;
    QTest::newRow("pixel: fastest rain, fullest") << false << people + QStringList{"rainSpeed", "50", "rainAmount", "100"}
                                                  << true;
    QTest::newRow("pixel: fastest rain in a gale") << false << people + QStringList{"rainSpeed", "50", "wind", "60"}
                                                   << false;
    QTest::newRow("pixel: beyond the fastest sprint") << false << people + QStringList{"speedTo", "15.01"} << false;
    QTest::newRow("pixel: below the slowest shuffle") << false << people + QStringList{"speedFrom", "0.009"} << false;
    QTest::newRow("pixel: rain beyond hail") << false << people + QStringList{"rainSpeed", "50.01"} << false;
    QTest::newRow("pixel: gale beyond the strongest") << false << people + QStringList{"wind", "120.5"} << false;
    // The physical mode meets every drop at any step; its engine takes winds up to 100 m/s.
    QTest::newRow("physical: slowest and fastest, strongest wind") << true << walkers + QStringList{"waterWind", "-100"}
                                                                    << true;
    QTest::newRow("physical: a wind its engine turns down") << true << walkers + QStringList{"waterWind", "-120"}
                                                             << false;
    QTest::newRow("physical: gale beyond the strongest") << true << walkers + QStringList{"waterWind", "120.5"}
                                                          << false;
    QTest::newRow("physical: beyond the fastest sprint") << true << walkers + QStringList{"waterSpeedTo", "15.01"}
                                                          << false;
}

void ResultsWindowsTest::whatEitherPageAcceptsTheToolRunsAgain()
{
    QFETCH(bool, physical);
    QFETCH(QStringList, boxes);
    QFETCH(bool, accepted);
    ResultsStore store;
    CSweepWnd window(store, SmallField());
    QWidget* page = test::ShownPage(window, physical);
    QVERIFY(page);
    TypeInto(page, boxes);
    QString shown;
    const auto answer = test::ModalAnswer::For<QMessageBox>([&shown](QMessageBox* messageBox) {
        shown = messageBox->text();
        QTest::keyClick(messageBox, Qt::Key_Return);
    });
    const std::optional<sweep::SweepSettings> settings =
        physical ? window.RealRain()->Boxes()->Read() : window.ReadSettings();
    // What the page reads, then the plan it makes of it before it runs (which the engine
    // may still turn down, as the tool's would).
    bool planned = settings.has_value();
    try {
        if (settings && physical)
            sweep::MakeWaterPlan(*settings);
        else if (settings)
            sweep::MakePlan(*settings);
    } catch (const sweep::RefusedSetting&) {
        planned = false;
    }
    QCOMPARE(planned, accepted);
    if (!settings) {
        QTRY_VERIFY_WITH_TIMEOUT(answer->Answered(), kPatienceMs);
        QVERIFY2(!shown.contains(QRegularExpression(QStringLiteral("[A-Za-z]{4,}"))), qPrintable(shown));
    }
    if (!accepted)
        return;
    const QString command = QString::fromStdString(settings->CommandLine());
    const test::ToolRun tool = test::RunSweepTool(QProcess::splitCommand(command).mid(1)
                                                  << "--shard" << "1000000/1000000" << "--quiet" << "--csv" << "-");
    QVERIFY2(tool.exitCode == 0, qPrintable(command + QStringLiteral(": ") + tool.errors));
}

// What either page's boxes hold goes into the settings as numbers, each exactly what the
// tool reads from the same spelling: the speeds as the very range the tool forms (0.1 + 2
// * 0.3 added up in doubles is 0.7000000000000001: these are the decimals'), the pixel
// window's view as width and height, the physical mode's spectrum or one drop size; the
// command line names exactly these, and reading runs nothing.
void ResultsWindowsTest::eitherPagesBoxesFillTheSettingsAsNumbers_data()
{
    QTest::addColumn<bool>("physical");
    QTest::addColumn<QStringList>("boxes"); // name, text, name, text, ...
    QTest::addColumn<QString>("command");
    QTest::newRow("pixel") << false
                           << QStringList{"speedFrom", "0.1", "speedTo", "0.7", "speedStep", "0.3", "repeats", "4",
                                          "rainSpeed", "2.25", "rainAmount", "7", "wind", "-1.5"}
                           << QStringLiteral("showerwalk-sweep --speed 0.1:0.7:0.3 --rain-speed 2.25 --wind=-1.5 --amount 7 "
                                             "--width 120 --height 55 --repeats 4 --seed 1 --step-ms 20");
    QTest::newRow("실제 비") << true
                           << QStringList{"waterSpeedFrom", "0.1", "waterSpeedTo", "0.7", "waterSpeedStep", "0.3",
                                          "waterRepeats", "4", "rainRate", "12.5", "distance", "250",
                                          "bodyHeight", "1.8", "bodyDepth", "0.3", "bodyBreadth", "0.45",
                                          "waterWind", "-1.5", "crossWind", "0.75"}
                           << QStringLiteral("showerwalk-sweep --speed 0.1:0.7:0.3 --rain-rate 12.5 --drop-size 2.5 "
                                             "--body 1.8,0.3,0.45 --distance 250 --wind=-1.5 --cross-wind 0.75 "
                                             "--repeats 4 --seed 1 --step-ms 20");
}

void ResultsWindowsTest::eitherPagesBoxesFillTheSettingsAsNumbers()
{
    QFETCH(bool, physical);
    QFETCH(QStringList, boxes);
    QFETCH(QString, command);
    ResultsStore store;
    CSweepWnd window(store, SmallField());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    RealRainPage* page = physical ? ShowRealRain(window) : nullptr;
    TypeInto(physical ? static_cast<QWidget*>(page) : &window, boxes);
    if (physical) {
        // The spectrum first: the diameter box waits, greyed, and is not read.
        auto* diameter = page->findChild<QLineEdit*>("dropDiameter");
        QVERIFY(!diameter->isEnabled());
        const std::optional<sweep::SweepSettings> spectrum = page->Boxes()->Read();
        QVERIFY(spectrum.has_value());
        QVERIFY(spectrum->water.has_value());
        QCOMPARE(spectrum->water->dropSize.value, 0.0);
        QCOMPARE(spectrum->water->dropSize.text, std::string("marshall-palmer"));
        // One size, chosen by the keyboard.
        auto* kind = page->findChild<QComboBox*>("dropKind");
        kind->setFocus();
        QTest::keyClick(kind, Qt::Key_Down);
        QVERIFY(diameter->isEnabled());
        Type(diameter, QStringLiteral("2.5"));
    }

    const std::optional<sweep::SweepSettings> settings = physical ? page->Boxes()->Read() : window.ReadSettings();
    QVERIFY(settings.has_value());
    QCOMPARE(settings->speed.values, (std::vector<double>{0.1, 0.4, 0.7}));
    QCOMPARE(settings->wind.values, std::vector<double>{-1.5});
    QCOMPARE(settings->repeats, 4);
    QCOMPARE(settings->seed, std::uint64_t{1});
    QCOMPARE(settings->stepMs, 20);
    QCOMPARE(QString::fromStdString(settings->CommandLine()), command);
    if (!physical) {
        QCOMPARE(settings->rainSpeed.values, std::vector<double>{2.25});
        QCOMPARE(settings->amount.values, std::vector<double>{7});
        QCOMPARE(settings->width.values, std::vector<double>{120});
        QVERIFY(settings->height.has_value());
        QCOMPARE(settings->height->values, std::vector<double>{55});
        QVERIFY(store.Sweeps().empty()); // reading runs nothing
        return;
    }
    const sweep::WaterSettings& water = *settings->water;
    QCOMPARE(water.rainRate.values, std::vector<double>{12.5});
    QCOMPARE(water.crossWind.values, std::vector<double>{0.75});
    QCOMPARE(water.dropSize.value, 2.5);
    QCOMPARE(water.distance.value, 250.0);
    QCOMPARE(water.body.value.height, 1.8);
    QCOMPARE(water.body.value.depth, 0.3);
    QCOMPARE(water.body.value.breadth, 0.45);
    // The plan the settings make carries the numbers to every point.
    const experiment::WaterPlan plan = sweep::MakeWaterPlan(*settings);
    QCOMPARE(plan.points.size(), std::size_t{3});
    for (const experiment::WaterPoint& point : plan.points) {
        QCOMPARE(point.rainRate, 12.5);
        QCOMPARE(point.dropDiameter, 2.5);
        QCOMPARE(point.crossWind, 0.75);
        QCOMPARE(point.windSpeed, -1.5);
    }
    QVERIFY(!page->Running()); // reading runs nothing
}

// However a sweep of either page stops before its end (취소, the window closed, the engine
// out of memory or failing otherwise), what finished is kept and stays on the chart, the
// bar and the line say how far it came and why it stopped (a failure is not a cancel),
// a new sweep can start, and no thread is left.
void ResultsWindowsTest::aSweepStoppedMidwayKeepsWhatFinished_data()
{
    QTest::addColumn<bool>("physical");
    QTest::addColumn<QString>("how"); // "cancel", "close", "out of memory", "failure"
    QTest::addColumn<QStringList>("boxes"); // name, text, name, text, ...
    QTest::addColumn<QString>("says");
    // Slow walks on a larger field, and walks of 300 m: far more work than the test waits for.
    const QStringList slowPixels = {"speedFrom", "0.2", "speedTo", "1", "speedStep", "0.2", "repeats", "100"};
    const QStringList longWalks = {"waterSpeedFrom", "1", "waterSpeedTo", "2", "waterRepeats", "500", "distance", "300"};
    // The engines that fail stand in for the real one after its first point (pixel) or
    // its first crossing (physical).
    const QStringList twoPoints = {"speedFrom", "4", "speedTo", "8", "speedStep", "4", "repeats", "2"};
    QTest::newRow("pixel: 취소") << false << "cancel" << slowPixels << QStringLiteral("취소됨");
    QTest::newRow("pixel: out of memory") << false << "out of memory" << twoPoints
                                          << QStringLiteral("멈춤: 메모리가 모자랍니다.");
    QTest::newRow("pixel: another failure") << false << "failure" << twoPoints
                                            << QStringLiteral("멈춤: 계산 중에 오류가 났습니다.");
    QTest::newRow("실제 비: 취소") << true << "cancel" << longWalks << QStringLiteral("취소됨");
    QTest::newRow("실제 비: window closed") << true << "close" << longWalks << QStringLiteral("취소됨");
    QTest::newRow("실제 비: out of memory") << true << "out of memory" << longWalks
                                         << QStringLiteral("멈춤: 메모리가 모자랍니다.");
}

void ResultsWindowsTest::aSweepStoppedMidwayKeepsWhatFinished()
{
    QFETCH(bool, physical);
    QFETCH(QString, how);
    QFETCH(QStringList, boxes);
    QFETCH(QString, says);
    const bool fails = how == u"out of memory" || how == u"failure";
    const auto failure = [how]() -> void {
        if (how == u"out of memory")
            throw std::bad_alloc();
        throw std::runtime_error("a worker failed");
    };
    const int before = ThreadCount();
    {
        SweepWindowOptions options = SmallField();
        if (!physical && !fails) {
            options.width = 240;
            options.height = 109;
        }
        if (fails) {
            // A worker that cannot make its next field stops the run.
            options.engine = [failure](const experiment::SweepPlan& plan, const experiment::RunOptions& run) {
                std::vector<std::size_t> first;
                for (std::size_t i = 0; i < static_cast<std::size_t>(plan.repeats); ++i)
                    first.push_back(i);
                experiment::RunSweep(plan, first, run);
                failure();
                return experiment::RunOutcome{};
            };
            options.waterEngine = [failure](const experiment::WaterPlan& plan, const experiment::WaterRunOptions& run) {
                run.onCrossing(experiment::RunWaterCrossing(plan, 0));
                failure();
                return experiment::WaterRunOutcome{};
            };
        }
        ResultsStore store;
        CSweepWnd window(store, options);
        QWidget* page = test::ShownPage(window, physical);
        QVERIFY(page);
        const test::PageNames names = test::NamesOf(physical);
        TypeInto(page, boxes);
        auto* progress = page->findChild<QProgressBar*>(names.progress);
        auto* status = page->findChild<QLabel*>(names.status);
        QTest::mouseClick(page->findChild<QPushButton*>(names.run), Qt::LeftButton);
        if (!fails) {
            // Some crossings finished (the first kept, not a share of the whole: a percent of
            // these is minutes under the sanitizers), and the time the rest will take said.
            QTRY_VERIFY_WITH_TIMEOUT(progress->value() >= (physical ? 1 : 3), kPatienceMs);
            QVERIFY2(status->text().contains(QStringLiteral("남은 시간")), qPrintable(status->text()));
            if (how == u"cancel")
                QTest::mouseClick(page->findChild<QPushButton*>(names.cancel), Qt::LeftButton);
            else
                QVERIFY(window.close());
        }
        QTRY_VERIFY_WITH_TIMEOUT(!window.Running(), kPatienceMs);

        const std::size_t kept = physical ? window.RealRain()->Crossings().size() : store.Sweeps().front().crossings.size();
        const std::size_t total = physical ? experiment::CrossingCount(window.RealRain()->Plan())
                                           : experiment::CrossingCount(store.Sweeps().front().plan);
        if (fails)
            QCOMPARE(kept, physical ? std::size_t{1} : std::size_t{2}); // what the engine gave before it failed
        else
            QVERIFY(kept >= (physical ? 1u : 3u) && kept < total);
        QVERIFY(!(physical ? store.SweepsOf<experiment::WaterMode>().Sweeps().front().finished
                           : store.Sweeps().front().finished));
        QCOMPARE(progress->value(), static_cast<int>(kept));
        const QString said = status->text();
        QVERIFY2(said.startsWith(says), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("%1 / %2번").arg(kept).arg(total)), qPrintable(said));
        QCOMPARE(said.contains(QStringLiteral("취소")), !fails);
        // The points that finished are on the chart.
        const plot::Chart& chart = page->findChild<ChartView*>(names.chart)->Chart();
        QCOMPARE(chart.series.size(), std::size_t{1});
        QVERIFY(!chart.series.front().points.empty());
        // A new sweep can start.
        QVERIFY(page->findChild<QPushButton*>(names.run)->isEnabled());
    }
    // The page's sweep thread, the engine's workers and the live rain's are all gone.
    QTRY_VERIFY_WITH_TIMEOUT(ThreadCount() <= before, kPatienceMs);
}

void ResultsWindowsTest::liveRainFollowsTheEntries()
{
    ResultsStore store;
    CSweepWnd window(store, SmallField());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* preview = window.findChild<RainPreview*>();
    QVERIFY(preview);
    QVERIFY(preview->Running());
    // Its own simulation, stepped in real time: the picture changes.
    const QImage first = preview->grab().toImage();
    QTRY_VERIFY_WITH_TIMEOUT(preview->grab().toImage() != first, kPatienceMs);

    Type(window.findChild<QLineEdit*>("rainSpeed"), QStringLiteral("9"));
    Type(window.findChild<QLineEdit*>("rainAmount"), QStringLiteral("20"));
    Type(window.findChild<QLineEdit*>("wind"), QStringLiteral("-3"));
    QCOMPARE(static_cast<double>(preview->Simulation().m_params.windSpeed), -3.0);
    QCOMPARE(static_cast<double>(preview->Simulation().m_params.rainSpeed), 9.0);
    QCOMPARE(static_cast<int>(preview->Simulation().m_params.rainAmount), 20);
    // What cannot be run does not reach the rain.
    Type(window.findChild<QLineEdit*>("rainAmount"), QStringLiteral("0"));
    QCOMPARE(static_cast<int>(preview->Simulation().m_params.rainAmount), 20);

    window.close();
    QVERIFY(!preview->Running());
}

// The mode switch shows the other mode's page whole and leaves each mode's boxes as they
// were; it holds while a sweep of either mode runs.
void ResultsWindowsTest::theModeSwitchShowsRealRainAndBack()
{
    ResultsStore store;
    CSweepWnd window(store, SmallField());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* pixelBox = window.findChild<QLineEdit*>("rainSpeed");
    auto* rateBox = window.findChild<QLineEdit*>("rainRate");
    QVERIFY(pixelBox->isVisible());
    QVERIFY(!rateBox->isVisible());
    QVERIFY(!window.RealRainShown());

    RealRainPage* page = ShowRealRain(window);
    QVERIFY(window.RealRainShown());
    QVERIFY(rateBox->isVisible());
    QVERIFY(!pixelBox->isVisible());
    QVERIFY(!window.findChild<ChartView*>("sweepChart")->isVisible());
    const plot::Chart& chart = page->findChild<ChartView*>("waterChart")->Chart();
    QCOMPARE(chart.y.title, QStringLiteral("물"));
    QCOMPARE(chart.y.unit, QStringLiteral("mL"));
    Type(rateBox, QStringLiteral("25"));

    // Back by the keyboard: the arrow keys move along the choice, as in any radio group.
    auto* real = window.findChild<QRadioButton*>("realRainMode");
    real->setFocus();
    QTest::keyClick(real, Qt::Key_Left);
    QVERIFY(!window.RealRainShown());
    QVERIFY(pixelBox->isVisible());
    QCOMPARE(pixelBox->text(), QStringLiteral("4.5"));
    QCOMPARE(rateBox->text(), QStringLiteral("25"));

    // While a physical sweep runs the mode stays; it is free again at the end.
    ShowRealRain(window);
    TypeShortWalks(page);
    QTest::mouseClick(page->findChild<QPushButton*>("waterRun"), Qt::LeftButton);
    QVERIFY(window.Running());
    QVERIFY(!window.findChild<QWidget*>("modeChoice")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!window.Running(), kPatienceMs);
    QVERIFY(window.findChild<QWidget*>("modeChoice")->isEnabled());
    // So does a pixel sweep.
    QTest::mouseClick(window.findChild<QRadioButton*>("pixelMode"), Qt::LeftButton);
    Type(window.findChild<QLineEdit*>("speedFrom"), QStringLiteral("4"));
    Type(window.findChild<QLineEdit*>("speedTo"), QStringLiteral("8"));
    Type(window.findChild<QLineEdit*>("speedStep"), QStringLiteral("4"));
    Type(window.findChild<QLineEdit*>("repeats"), QStringLiteral("1"));
    QTest::mouseClick(window.findChild<QPushButton*>("run"), Qt::LeftButton);
    QVERIFY(!window.findChild<QWidget*>("modeChoice")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!window.Running(), kPatienceMs);
    QVERIFY(window.findChild<QWidget*>("modeChoice")->isEnabled());
    QCOMPARE(store.Sweeps().size(), std::size_t{1}); // the physical sweep is not a pixel one
}

// Each shape, chosen by the keyboard, and the umbrella, by a click: the settings hold the
// shape, the lean and the umbrella as numbers, the command line gives only what differs
// from the upright box bare, and the plan carries them to every point.
void ResultsWindowsTest::realRainShapesFillTheSettings_data()
{
    QTest::addColumn<int>("downs");
    QTest::addColumn<QString>("lean");
    QTest::addColumn<QString>("umbrella"); // "R,H"; empty: none
    QTest::addColumn<int>("shape");        // experiment::BodyShapeKind
    QTest::addColumn<double>("leanDegrees");
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("height");
    QTest::addColumn<QString>("options"); // between --distance and --wind
    using experiment::BodyShapeKind;
    QTest::newRow("상자") << 0 << QString() << QString() << int(BodyShapeKind::Box) << 0.0 << 0.0 << 0.0 << QString();
    QTest::newRow("기울인 상자") << 1 << "12.5" << QString() << int(BodyShapeKind::Box) << 12.5 << 0.0 << 0.0
                            << QStringLiteral(" --lean 12.5");
    QTest::newRow("leaning back") << 1 << "-7" << QString() << int(BodyShapeKind::Box) << -7.0 << 0.0 << 0.0
                                  << QStringLiteral(" --lean=-7");
    QTest::newRow("타원") << 2 << "0" << QString() << int(BodyShapeKind::Ellipse) << 0.0 << 0.0 << 0.0
                        << QStringLiteral(" --body-shape ellipse");
    QTest::newRow("사람, 우산") << 3 << "0" << "0.6,2.1" << int(BodyShapeKind::Figure) << 0.0 << 0.6 << 2.1
                             << QStringLiteral(" --body-shape figure --umbrella 0.6,2.1");
    QTest::newRow("상자, 우산") << 0 << QString() << "0.45,1.95" << int(BodyShapeKind::Box) << 0.0 << 0.45 << 1.95
                             << QStringLiteral(" --umbrella 0.45,1.95");
}

// 걷는 사람 and 뛰는 사람: the built-in people in 3-D of the height typed, leaning by their
// own joints (the lean box closed), named in the command line as the tool names them,
// carried to every point, and drawn from the side and the front in place of an outline.
void ResultsWindowsTest::realRainPeopleIn3DFillTheSettingsAndThePicture()
{
    ResultsStore store;
    CSweepWnd window(store, SmallField());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    RealRainPage* page = ShowRealRain(window);
    TypeShortWalks(page);
    BodyView* view = page->BodyPicture();
    for (const auto& [downs, name] : {std::pair{4, "walker"}, std::pair{5, "runner"}}) {
        ChooseShape(page, downs);
        QVERIFY(!page->findChild<QLineEdit*>("lean")->isEnabled());
        const std::optional<sweep::SweepSettings> settings = page->Boxes()->Read();
        QVERIFY(settings.has_value());
        QVERIFY(settings->water->body3d.value);
        QCOMPARE(QString::fromStdString(settings->water->body3d.value->name), QString::fromUtf8(name));
        QVERIFY2(QString::fromStdString(settings->CommandLine())
                     .contains(QStringLiteral("--body 1.7,0.25,0.43 --body-shape %1 --distance").arg(name)),
                 settings->CommandLine().c_str());
        for (const experiment::WaterPoint& point : sweep::MakeWaterPlan(*settings).points)
            QCOMPARE(point.body3d, settings->water->body3d.value);
        QTRY_VERIFY(view->Person().has_value());
        QCOMPARE(QString::fromStdString(view->Person()->name), QString::fromUtf8(name));
        QVERIFY(!view->Outline().has_value());
        QVERIFY(page->findChild<QLabel*>("sideNote")->text().contains(QStringLiteral("옆면까지 시뮬레이션")));
    }
    // 몸 파일: a body file's own sizes, its name in the command line instead of --body.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString good = folder.filePath(QStringLiteral("box.json"));
    const QString bad = folder.filePath(QStringLiteral("bad.json"));
    const auto write = [](const QString& path, const char* text) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write(good, R"({ "stride_m": 1.2, "parts": [ { "name": "torso", "box": { "centre": [0, 0, 0.9],
                 "edges": [[0.3, 0, 0], [0, 0.4, 0], [0, 0, 1.8]] } } ] })");
    write(bad, R"({ "stride_m": 1, "parts": [ { "name": "arm", "sphere": { "centre": [0, 0, 1], "radius": -1 } } ] })");
    ChooseShape(page, 6);
    QVERIFY(!page->findChild<QLineEdit*>("lean")->isEnabled());
    Type(page->findChild<QLineEdit*>("bodyFile"), good);
    const std::optional<sweep::SweepSettings> fromFile = page->Boxes()->Read();
    QVERIFY(fromFile.has_value());
    QCOMPARE(QString::fromStdString(fromFile->water->body3d.value->name), QStringLiteral("file"));
    const QString line = QString::fromStdString(fromFile->CommandLine());
    QVERIFY2(line.contains(QStringLiteral("--body-file %1 --distance").arg(good)) && !line.contains(u"--body 1.7"),
             qPrintable(line));
    QTRY_VERIFY(view->Person().has_value());
    QCOMPARE(view->Person()->strideM, 1.2);
    Type(page->findChild<QLineEdit*>("bodyFile"), bad);
    QString shown;
    const auto answer = test::ModalAnswer::For<QMessageBox>([&](QMessageBox* messageBox) {
        shown = messageBox->text();
        QTest::keyClick(messageBox, Qt::Key_Return);
    });
    QVERIFY(!page->Boxes()->Read().has_value());
    QTRY_VERIFY_WITH_TIMEOUT(answer->Answered(), kPatienceMs);
    QCOMPARE(shown, QStringLiteral("몸 파일: 이 파일은 몸으로 쓸 수 없습니다 (part \"arm\", key \"radius\": a negative "
                                   "radius)."));

    ChooseShape(page, 2); // back to an outline: the ellipse
    QTRY_VERIFY(view->Outline().has_value());
    QVERIFY(!view->Person().has_value());
    QVERIFY(page->findChild<QLabel*>("sideNote")->text().contains(QStringLiteral("계산합니다")));
    QVERIFY(!page->Boxes()->Read()->water->body3d.value);
}

// The walker's sweep saved from the window is what the tool writes for the command in its
// header, byte for byte: the water by part included.
void ResultsWindowsTest::realRainWalkerIsSavedAsTheToolWritesIt()
{
    ResultsStore store;
    CSweepWnd window(store, SmallField());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    RealRainPage* page = ShowRealRain(window);
    TypeShortWalks(page);
    // One walk: a body in 3-D and its theory cost the most of any sweep, many times over
    // under the sanitizers, and one row shows the columns as well as nine.
    Type(page->findChild<QLineEdit*>("waterSpeedTo"), QStringLiteral("2"));
    Type(page->findChild<QLineEdit*>("waterRepeats"), QStringLiteral("1"));
    ChooseShape(page, 4);
    QTest::mouseClick(page->findChild<QPushButton*>("waterRun"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window.Running(), kPatienceMs);
    QTemporaryDir scratch;
    const QString csvName = scratch.filePath(QStringLiteral("walker.csv"));
    QVERIFY(page->SaveAs(csvName));
    QFile csvFile(csvName);
    QVERIFY(csvFile.open(QIODevice::ReadOnly));
    const QByteArray csv = csvFile.readAll();
    QVERIFY2(csv.contains("water_head_ml,water_torso_ml,water_arms_ml,water_legs_ml"), csv.constData());
    QVERIFY2(test::HeaderCommand(csv).contains(QStringLiteral("--body-shape walker")), csv.constData());
    const test::ToolRun tool = test::RerunHeader(csv, {"--quiet"});
    QCOMPARE(tool.exitCode, 0);
    QCOMPARE(tool.out, csv);
}

void ResultsWindowsTest::realRainShapesFillTheSettings()
{
    QFETCH(int, downs);
    QFETCH(QString, lean);
    QFETCH(QString, umbrella);
    QFETCH(int, shape);
    QFETCH(double, leanDegrees);
    QFETCH(double, radius);
    QFETCH(double, height);
    QFETCH(QString, options);
    ResultsStore store;
    CSweepWnd window(store, SmallField());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    RealRainPage* page = ShowRealRain(window);
    TypeShortWalks(page);
    auto* leanBox = page->findChild<QLineEdit*>("lean");
    auto* radiusBox = page->findChild<QLineEdit*>("umbrellaRadius");
    QVERIFY(!leanBox->isEnabled()); // the upright box first, no umbrella
    QVERIFY(!radiusBox->isEnabled());
    ChooseShape(page, downs);
    QCOMPARE(leanBox->isEnabled(), downs != 0);
    if (!lean.isEmpty())
        Type(leanBox, lean);
    if (!umbrella.isEmpty()) {
        const QStringList parts = umbrella.split(u',');
        OpenUmbrella(page, parts[0], parts[1]);
        QVERIFY(radiusBox->isEnabled());
    }

    const std::optional<sweep::SweepSettings> settings = page->Boxes()->Read();
    QVERIFY(settings.has_value());
    const sweep::WaterSettings& water = *settings->water;
    QCOMPARE(int(water.shape.value), shape);
    QCOMPARE(water.lean.value, leanDegrees);
    QCOMPARE(water.umbrella.value.radius, radius);
    QCOMPARE(water.umbrella.value.height, height);
    QCOMPARE(QString::fromStdString(settings->CommandLine()),
             QStringLiteral("showerwalk-sweep --speed 2:4:1 --rain-rate 10 --drop-size marshall-palmer "
                            "--body 1.7,0.25,0.43 --distance 5%1 --wind 0 --cross-wind 0 --repeats 3 --seed 1 "
                            "--step-ms 20")
                 .arg(options));
    const experiment::WaterPlan plan = sweep::MakeWaterPlan(*settings);
    for (const experiment::WaterPoint& point : plan.points) {
        QCOMPARE(int(point.shape), shape);
        QCOMPARE(point.lean, leanDegrees);
        QCOMPARE(point.umbrellaRadius, radius);
        QCOMPARE(point.umbrellaHeight, height);
    }
}

// A small sweep of the ellipse under an umbrella in a tail wind runs to its end: the
// engine's own water for every crossing, the chart naming the shape, and the curve the
// shape's theory, not the box formula.
void ResultsWindowsTest::realRainShapeSweepRunsWithItsTheory()
{
    ResultsStore store;
    CSweepWnd window(store, SmallField());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    RealRainPage* page = ShowRealRain(window);
    TypeShortWalks(page);
    ChooseShape(page, 2);
    OpenUmbrella(page, QStringLiteral("0.3"), QStringLiteral("1.9"));
    Type(page->findChild<QLineEdit*>("waterWind"), QStringLiteral("1"));
    QTest::mouseClick(page->findChild<QPushButton*>("waterRun"), Qt::LeftButton);
    QVERIFY(window.Running());
    QTRY_VERIFY_WITH_TIMEOUT(!window.Running(), kPatienceMs);

    QCOMPARE(page->Crossings().size(), std::size_t{9});
    QVERIFY2(QString::fromStdString(page->CsvHeader()).contains(QStringLiteral("--body-shape ellipse --umbrella 0.3,1.9")),
             page->CsvHeader().c_str());
    bool caught = false;
    for (std::size_t i = 0; i < page->Crossings().size(); ++i) {
        const experiment::WaterCrossingResult& crossing = page->Crossings()[i];
        QVERIFY(crossing.taken.finished);
        QCOMPARE(experiment::RunWaterCrossing(page->Plan(), i).taken.Total(), crossing.taken.Total());
        caught = caught || crossing.taken.umbrella > 0.0;
    }
    QVERIFY(caught); // the canopy takes its share

    const plot::Chart& chart = page->findChild<ChartView*>("waterChart")->Chart();
    QCOMPARE(chart.series.size(), std::size_t{1});
    const plot::ChartSeries& series = chart.series.front();
    QCOMPARE(series.points.size(), std::size_t{3});
    QCOMPARE(series.curves.size(), std::size_t{1});
    QCOMPARE(series.curves.front().label, QStringLiteral("모양의 이론 (옆면은 계산)"));
    const experiment::WaterPoint& like = page->Plan().points.front();
    const experiment::DropSizeDistribution rain = experiment::RainOf(like);
    bool differsFromTheBox = false;
    for (const QPointF& sample : series.curves.front().samples) {
        experiment::WaterPoint at = like;
        at.personSpeed = sample.x();
        QCOMPARE(sample.y(), experiment::PredictPointWater(at, rain).Total());
        differsFromTheBox = differsFromTheBox || std::abs(sample.y() / experiment::PredictBoxWater(at).Total() - 1.0) > 0.05;
    }
    QVERIFY(differsFromTheBox);
    const QString named = series.label + u' ' + chart.subtitle;
    QVERIFY2(named.contains(QStringLiteral("타원")) && named.contains(QStringLiteral("우산 반너비 0.3 m, 높이 1.9 m")),
             qPrintable(named));
}

// The driest speed is marked, with its mean and 95 % interval written beside it, only
// where it lies below both neighbours beyond noise; a noise-level dip gets no mark at all.
void ResultsWindowsTest::realRainBestSpeedIsMarkedOnlyBeyondNoise_data()
{
    QTest::addColumn<QList<double>>("water"); // three crossings at each of 2, 3 and 4 m/s, mL
    QTest::addColumn<bool>("marked");
    QTest::newRow("a clear dip") << QList<double>{10.0, 10.2, 9.8, 6.0, 6.1, 5.9, 9.0, 9.1, 8.9} << true;
    QTest::newRow("within the noise") << QList<double>{10.0, 12.0, 8.0, 9.5, 11.5, 7.5, 10.0, 12.0, 8.0} << false;
    QTest::newRow("lowest at an end") << QList<double>{4.0, 4.1, 3.9, 6.0, 6.1, 5.9, 9.0, 9.1, 8.9} << true;
    QTest::newRow("one neighbour too close") << QList<double>{10.0, 10.2, 9.8, 6.0, 6.1, 5.9, 6.2, 6.4, 6.0} << false;
}

void ResultsWindowsTest::realRainBestSpeedIsMarkedOnlyBeyondNoise()
{
    QFETCH(QList<double>, water);
    QFETCH(bool, marked);
    sweep::SweepSettings settings;
    settings.speed = *sweep::RangeList(2.0, 4.0, 1.0);
    settings.wind = *sweep::OneValue(0.0);
    settings.repeats = 3;
    sweep::WaterSettings physical;
    physical.rainRate = *sweep::OneValue(10.0);
    physical.crossWind = *sweep::OneValue(0.0);
    physical.shape = sweep::GivenAs(experiment::BodyShapeKind::Ellipse, std::string("ellipse"));
    settings.water = physical;
    const experiment::WaterPlan plan = sweep::MakeWaterPlan(settings);
    std::vector<experiment::WaterCrossingResult> crossings;
    for (qsizetype i = 0; i < water.size(); ++i) {
        experiment::WaterCrossingResult crossing;
        crossing.index = static_cast<std::size_t>(i);
        crossing.point = static_cast<std::size_t>(i / 3);
        crossing.repeat = static_cast<int>(i % 3);
        crossing.taken.front = water[i];
        crossing.taken.finished = true;
        crossings.push_back(crossing);
    }
    const plot::Chart chart = RealRainChart(plan, crossings, true);
    QCOMPARE(chart.series.size(), std::size_t{1});
    const plot::ChartSeries& series = chart.series.front();
    QCOMPARE(series.markedPoint.has_value(), marked);
    if (!marked) {
        QVERIFY(series.markText.isEmpty());
        QVERIFY(!series.label.contains(QStringLiteral("가장 적게")));
        return;
    }
    const plot::ChartPoint& least = series.points[*series.markedPoint];
    QCOMPARE(least.y, std::min({water[0] + water[1] + water[2], water[3] + water[4] + water[5]}) / 3.0);
    // The text beside the mark: its speed, its mean and the ends of its interval.
    QCOMPARE(series.markText, QStringLiteral("가장 덜 젖는 %1 m/s: %2 mL (95 % %3–%4)")
                                  .arg(least.x)
                                  .arg(least.y, 0, 'f', 2)
                                  .arg(least.low, 0, 'f', 2)
                                  .arg(least.high, 0, 'f', 2));
    QVERIFY(least.low < least.y && least.y < least.high);
}

// The picture of the body is the engine's outline of the settings "실행" would run: every
// pixel whose neighbourhood lies wholly inside the outline is the body's colour, every one
// wholly outside is not; the canopy spans its width at its height.
void ResultsWindowsTest::realRainBodyPictureIsTheBodyCrossed_data()
{
    QTest::addColumn<int>("downs");
    QTest::addColumn<QString>("lean");
    QTest::addColumn<bool>("umbrella");
    QTest::newRow("상자") << 0 << QString() << false;
    QTest::newRow("기울인 상자") << 1 << "25" << false;
    QTest::newRow("타원") << 2 << QString() << false;
    QTest::newRow("사람") << 3 << QString() << false;
    QTest::newRow("상자, 우산") << 0 << QString() << true;
}

void ResultsWindowsTest::realRainBodyPictureIsTheBodyCrossed()
{
    QFETCH(int, downs);
    QFETCH(QString, lean);
    QFETCH(bool, umbrella);
    ResultsStore store;
    CSweepWnd window(store, SmallField());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    RealRainPage* page = ShowRealRain(window);
    ChooseShape(page, downs);
    if (!lean.isEmpty())
        Type(page->findChild<QLineEdit*>("lean"), lean);
    if (umbrella)
        OpenUmbrella(page, QStringLiteral("0.5"), QStringLiteral("2.2"));
    const std::optional<sweep::SweepSettings> settings = page->Boxes()->Read();
    QVERIFY(settings.has_value());
    const experiment::WaterPoint point = sweep::MakeWaterPlan(*settings).points.front();
    const experiment::BodyOutline crossed = experiment::OutlineOf(point);

    BodyView* view = page->BodyPicture();
    QVERIFY(view->isVisible());
    const QImage image = view->grab().toImage();
    const auto inside = [&](double x, double y) { return crossed.Contains(view->MetresAt(QPointF(x, y))); };
    int body = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double cx = x + 0.5;
            const double cy = y + 0.5;
            bool allIn = true;
            bool allOut = true;
            for (const double dx : {-1.5, 0.0, 1.5}) {
                for (const double dy : {-1.5, 0.0, 1.5}) {
                    const bool in = inside(cx + dx, cy + dy);
                    allIn = allIn && in;
                    allOut = allOut && !in;
                }
            }
            const bool coloured = image.pixelColor(x, y) == BodyView::BodyColour();
            if (allIn) {
                QVERIFY2(coloured, qPrintable(QStringLiteral("%1,%2 not the body's").arg(x).arg(y)));
                ++body;
            } else if (allOut) {
                QVERIFY2(!coloured, qPrintable(QStringLiteral("%1,%2 the body's").arg(x).arg(y)));
            }
        }
    }
    // Large enough to tell the shapes apart: the body fills most of the view's height.
    QVERIFY2(body > 300, qPrintable(QString::number(body)));
    const experiment::Extent bounds = crossed.Bounds();
    const double middle = (bounds.left + bounds.right) / 2.0;
    const auto pixelOf = [&](double mx, double my) {
        // The view's mapping is linear: found from two points of it.
        const experiment::OutlinePoint origin = view->MetresAt(QPointF(0, 0));
        const experiment::OutlinePoint unit = view->MetresAt(QPointF(1, 1));
        return QPoint(int(std::floor((mx - origin.x) / (unit.x - origin.x))),
                      int(std::floor((my - origin.y) / (unit.y - origin.y))));
    };
    if (umbrella) {
        for (const double along : {-0.45, 0.0, 0.45}) {
            const QPoint at = pixelOf(middle + along, 2.2);
            QCOMPARE(image.pixelColor(at), BodyView::CanopyColour());
        }
        QVERIFY(image.pixelColor(pixelOf(middle + 0.6, 2.2)) != BodyView::CanopyColour());
    } else {
        QVERIFY(image.pixelColor(pixelOf(middle, 2.2)) != BodyView::CanopyColour());
    }
}

void ResultsWindowsTest::csvHasTheToolsColumnsAndReadsBack()
{
    ResultsStore store;
    store.AddWalk(Walk(1.1, 4211, 4.5, 5));
    store.AddWalk(Walk(6.0, 1500, 7.0, 3, true));
    RunSweepInto(store, SmallPlan({2.0, 8.0}, 2));
    CResultsChartWnd window(store, SmallField());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("결과"));
    // Through the button and the file dialog, as a person saves it; ".csv" is added.
    const auto answer = test::ModalAnswer::For<QFileDialog>([&path](QFileDialog* files) {
        TypeFileName(files, path);
    });
    QTest::mouseClick(window.findChild<QPushButton*>("saveCsv"), Qt::LeftButton);
    QVERIFY(answer->Answered());

    QFile file(path + QStringLiteral(".csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    qsizetype columns = 0;
    while (columns < lines.size() && lines[columns].startsWith(u'#'))
        ++columns;
    QVERIFY(columns > 0);
    QCOMPARE(lines[columns] + u'\n', QString::fromStdString(sweep::CrossingColumns()));
    QCOMPARE(lines.size() - columns - 1, 2 + 4);

    std::vector<sweep::CrossingRecord> rows;
    for (qsizetype i = columns + 1; i < lines.size(); ++i)
        rows.push_back(sweep::ParseCrossingRow(lines[i].toStdString()));
    // The walks first: their speed, hits, rain, field and seed; steps on the wall clock.
    QCOMPARE(rows[0].point.personSpeed, 1.1);
    QCOMPARE(rows[0].result.hits, 4211);
    QCOMPARE(rows[0].point.rainSpeed, 4.5);
    QCOMPARE(rows[0].point.width, 600);
    QCOMPARE(rows[0].result.seed, 77u);
    QCOMPARE(rows[0].stepMs, 0);
    QVERIFY(rows[0].result.predicted.steadyDensity > 0.0);
    QCOMPARE(rows[1].result.index, std::size_t{1});
    QVERIFY(std::isnan(rows[1].result.predicted.steadyDensity)); // its rain changed on the way
    // Then the sweep's crossings, exactly as the engine gave them.
    const SweepRecord& sweep = store.Sweeps().front();
    for (std::size_t i = 0; i < sweep.crossings.size(); ++i) {
        const sweep::CrossingRecord& row = rows[2 + i];
        QCOMPARE(row.result.index, sweep.crossings[i].index);
        QCOMPARE(row.result.hits, sweep.crossings[i].hits);
        QCOMPARE(row.result.seed, sweep.crossings[i].seed);
        QCOMPARE(row.point.personSpeed, sweep.plan.points[sweep.crossings[i].point].personSpeed);
        QCOMPARE(row.stepMs, sweep.plan.stepMs);
        QCOMPARE(row.result.predicted.stepModel, sweep.crossings[i].predicted.stepModel);
    }
    QVERIFY(lines.join(u'\n').contains(QStringLiteral("# sweep 1, showerwalk-sweep test")));
}

void ResultsWindowsTest::chartSavesAsPictures_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("PNG") << "png";
    QTest::newRow("SVG") << "svg";
}

void ResultsWindowsTest::chartSavesAsPictures()
{
    QFETCH(QString, suffix);
    ResultsStore store;
    store.AddWalk(Walk(1.1, 4211, 4.5, 5));
    store.AddWalk(Walk(4.0, 1900, 4.5, 5));
    CResultsChartWnd window(store, SmallField());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("그래프.") + suffix);
    const auto answer = test::ModalAnswer::For<QFileDialog>([&path](QFileDialog* files) {
        TypeFileName(files, path);
    });
    QTest::mouseClick(window.findChild<QPushButton*>("saveImage"), Qt::LeftButton);
    QVERIFY(answer->Answered());
    QVERIFY(QFile::exists(path));

    QImage picture;
    if (suffix == u"svg") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The texts stay text: the series and the axis in Korean.
        QString texts;
        QXmlStreamReader svg(&file);
        while (!svg.atEnd())
            if (svg.readNext() == QXmlStreamReader::Characters)
                texts += svg.text();
        QVERIFY(!svg.hasError());
        // The painter writes a line word by word.
        texts.remove(QRegularExpression(QStringLiteral("\\s")));
        QVERIFY2(texts.contains(QStringLiteral("비4.5m/s·강우량5")), qPrintable(texts));
        QVERIFY(texts.contains(QStringLiteral("사람속도(m/s)")));
        QSvgRenderer renderer(path);
        QVERIFY(renderer.isValid());
        QCOMPARE(renderer.viewBox(), QRect(0, 0, 1200, 800));
        picture = QImage(renderer.viewBox().size(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        renderer.render(&painter);
    } else {
        QVERIFY(picture.load(path));
    }
    QCOMPARE(picture.size(), QSize(1200, 800));
    // Something in the series' colour besides black, grey and white: the points and the
    // curve were drawn.
    int coloured = 0;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2) {
            const QColor colour = picture.pixelColor(x, y);
            coloured += colour.saturation() > 80 ? 1 : 0;
        }
    QVERIFY2(coloured > 200, qPrintable(QString::number(coloured)));

    // A name the chart cannot be saved as gets a message, and nothing is written.
    const auto refused = test::ModalAnswer::For<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    QVERIFY(!window.SaveImage(directory.filePath(QStringLiteral("그래프.bmp"))));
    QVERIFY(refused->Answered());
    QVERIFY(!QFile::exists(directory.filePath(QStringLiteral("그래프.bmp"))));
}

void ResultsWindowsTest::closingEveryWindowInEveryStateLeavesNoThread_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("chart open") << "chart";
    QTest::newRow("sweep window idle") << "sweep idle";
    QTest::newRow("sweep running, sweep window closed") << "sweep running";
    QTest::newRow("sweep running, chart closed") << "chart closed running";
    QTest::newRow("sweep running, dialog cancelled") << "dialog cancelled running";
    QTest::newRow("sweep running, dialog destroyed") << "dialog destroyed running";
}

void ResultsWindowsTest::closingEveryWindowInEveryStateLeavesNoThread()
{
    QFETCH(QString, state);
    const int before = ThreadCount();
    {
        auto dialog = OpenDialog();
        QVERIFY(dialog);
        QTest::keyClick(Window(), Qt::Key_G, Qt::ControlModifier);
        QPointer<CResultsChartWnd> chart = dialog->ResultsChart();
        QVERIFY(chart);
        QPointer<CSweepWnd> sweep;
        if (state != u"chart") {
            QTest::mouseClick(chart->findChild<QPushButton*>("openSweep"), Qt::LeftButton);
            sweep = chart->SweepWindow();
            QVERIFY(sweep);
            QTRY_VERIFY(sweep->isVisible());
        }
        const bool running = state.endsWith(u"running");
        if (running) {
            // The slowest crossings the window takes (0.01 m/s: 1000 s of simulated walk each,
            // some 50,000 steps) on the dialog's own field, minutes of work on any machine:
            // quicker ones, even thousands, all-cores engines finish before the close lands,
            // and a sweep whose every crossing finished is rightly kept as finished.
            Type(sweep->findChild<QLineEdit*>("speedFrom"), QStringLiteral("0.01"));
            Type(sweep->findChild<QLineEdit*>("speedTo"), QStringLiteral("0.02"));
            Type(sweep->findChild<QLineEdit*>("speedStep"), QStringLiteral("0.01"));
            Type(sweep->findChild<QLineEdit*>("repeats"), QStringLiteral("1000"));
            QTest::mouseClick(sweep->findChild<QPushButton*>("run"), Qt::LeftButton);
            QVERIFY(sweep->Running());
            // The first crossing kept, not a share of the whole: a percent of these is minutes
            // under the sanitizers.
            QTRY_VERIFY_WITH_TIMEOUT(!dialog->m_results.Sweeps().empty() &&
                                         !dialog->m_results.Sweeps().front().crossings.empty(),
                                     kPatienceMs);
        }

        if (state == u"chart") {
            QTest::mouseClick(chart->findChild<QPushButton*>("close"), Qt::LeftButton);
            QVERIFY(!chart->isVisible());
        } else if (state == u"sweep idle" || state == u"sweep running") {
            QVERIFY(sweep->close());
            QTRY_VERIFY(!sweep); // it goes when closed
        } else if (state == u"chart closed running") {
            QVERIFY(chart->close());
            // The sweep window is the dialog's, as the chart is: it stays, its sweep running,
            // until it is closed itself.
            QTest::qWait(20);
            QVERIFY(sweep && sweep->isVisible() && sweep->Running());
            QVERIFY(sweep->close());
            QTRY_VERIFY(!sweep);
        } else if (state == u"dialog cancelled running") {
            QTest::mouseClick(Item<QPushButton>(IDCANCEL), Qt::LeftButton);
            QTRY_VERIFY(!Window()->isVisible());
            QVERIFY(!chart); // the results windows went with the dialog's end
        }
        if (running && state != u"dialog destroyed running") {
            // Whatever finished before the close is kept.
            QCOMPARE(dialog->m_results.Sweeps().size(), std::size_t{1});
            QVERIFY(!dialog->m_results.Sweeps().front().crossings.empty());
            QVERIFY(!dialog->m_results.Sweeps().front().finished);
        }
        if (state != u"dialog cancelled running" && state != u"dialog destroyed running")
            QTest::mouseClick(Item<QPushButton>(IDCANCEL), Qt::LeftButton);
    } // the dialog is destroyed here
    // Threads Qt started for earlier cases (a file dialog's) may end meanwhile: at most as
    // many as before, then, and none of the dialog's, the sweep's or the live rain's.
    QTRY_VERIFY_WITH_TIMEOUT(ThreadCount() <= before, kPatienceMs);
}

QTEST_MAIN(ResultsWindowsTest)
#include "ResultsWindowsTest.moc"
