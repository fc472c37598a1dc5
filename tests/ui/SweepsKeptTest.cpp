// The sweep window's finished sweeps kept from one run of the program to the next: a sweep
// is on disk the moment it finishes and comes back bit for bit, shown in the sweep window
// as an earlier run's (and saved as such); a sweep cut short is not kept; "기록 지우기"
// forgets them; a file that cannot be read is moved aside whole, never dropped or written
// over; a name that is not a regular file is left alone.
#include "SweepWindowDriver.h"
#include "platform/ui/TestProbe.h"
#include "KeptFileChecks.h"
#include "ui/CSweepWnd.h"
#include "ui/ChartView.h"
#include "ui/RealRainChart.h"
#include "ui/RealRainCsv.h"
#include "ui/RealRainPage.h"
#include "ui/ResultsChart.h"
#include "ui/ResultsStore.h"
#include "ui/SweepRecordCsv.h"
#include "ui/SweepsFile.h"
#include "experiment/SweepPlan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>


#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

namespace {

using test::Contents;
using test::Write;

using test::kPatienceMs;
using test::ShowRealRain;
using test::SmallField;
using test::Type;

// Runs a sweep in the window from its boxes, as a user does, and waits for its end.
void RunFromBoxes(CSweepWnd& window, const QString& from, const QString& to, const QString& step, const QString& repeats)
{
    Type(window.findChild<QLineEdit*>("speedFrom"), from);
    Type(window.findChild<QLineEdit*>("speedTo"), to);
    Type(window.findChild<QLineEdit*>("speedStep"), step);
    Type(window.findChild<QLineEdit*>("repeats"), repeats);
    QTest::mouseClick(window.findChild<QPushButton*>("run"), Qt::LeftButton);
    QVERIFY(window.Running());
    QTRY_VERIFY_WITH_TIMEOUT(!window.Running(), kPatienceMs);
}

std::uint64_t Bits(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

// Bit for bit, every double included; a prediction that does not apply (nan) as nan.
bool SamePrediction(double a, double b)
{
    return std::isnan(a) ? std::isnan(b) : Bits(a) == Bits(b);
}

bool Same(const SweepRecord& a, const SweepRecord& b)
{
    if (a.csvHeader != b.csvHeader || a.finished != b.finished || a.plan.repeats != b.plan.repeats ||
        a.plan.baseSeed != b.plan.baseSeed || a.plan.stepMs != b.plan.stepMs ||
        a.plan.crossingsPerField != b.plan.crossingsPerField || a.plan.points.size() != b.plan.points.size() ||
        a.crossings.size() != b.crossings.size())
        return false;
    for (std::size_t i = 0; i < a.plan.points.size(); ++i) {
        const experiment::PointSettings& p = a.plan.points[i];
        const experiment::PointSettings& q = b.plan.points[i];
        if (Bits(p.personSpeed) != Bits(q.personSpeed) || Bits(p.rainSpeed) != Bits(q.rainSpeed) ||
            p.rainAmount != q.rainAmount || p.width != q.width || p.height != q.height ||
            Bits(p.windSpeed) != Bits(q.windSpeed))
            return false;
    }
    for (std::size_t i = 0; i < a.crossings.size(); ++i) {
        const experiment::CrossingResult& c = a.crossings[i];
        const experiment::CrossingResult& d = b.crossings[i];
        if (c.index != d.index || c.point != d.point || c.repeat != d.repeat || c.seed != d.seed ||
            c.fieldPosition != d.fieldPosition || c.hits != d.hits || Bits(c.seconds) != Bits(d.seconds) ||
            !SamePrediction(c.predicted.nominal, d.predicted.nominal) ||
            !SamePrediction(c.predicted.steadyDensity, d.predicted.steadyDensity) ||
            !SamePrediction(c.predicted.stepModel, d.predicted.stepModel))
            return false;
    }
    return true;
}

// A finished sweep made by hand, with numbers a text form would round or lose: thirds, a
// tiny step, a wind of minus zero, a prediction that does not apply; fields shared by
// three crossings, so that the place on a field matters.
SweepRecord HandMadeSweep()
{
    SweepRecord sweep;
    experiment::SweepPlan& plan = sweep.plan;
    experiment::PointSettings slow;
    slow.personSpeed = 1.0 / 3.0;
    slow.rainSpeed = 4.5;
    slow.windSpeed = -0.0;
    experiment::PointSettings fast = slow;
    fast.personSpeed = 2.0 / 3.0 + 1e-7;
    fast.windSpeed = -1.25;
    fast.rainAmount = 100;
    fast.width = 1200;
    fast.height = 546;
    plan.points = {slow, fast};
    plan.repeats = 4;
    plan.baseSeed = 0xFFFFFFFFFFFFFFFFull;
    plan.stepMs = 7;
    plan.crossingsPerField = 3;
    sweep.csvHeader = "# showerwalk-sweep 9.9\n# command: showerwalk-sweep --speed 0.3333\n";
    sweep.finished = true;
    // In the order a cancel-free run need not keep: the file keeps the order they came in.
    for (const std::size_t index : {std::size_t{1}, std::size_t{0}, std::size_t{2}, std::size_t{3}, std::size_t{7},
                                    std::size_t{6}, std::size_t{5}, std::size_t{4}}) {
        experiment::CrossingResult crossing;
        crossing.index = index;
        crossing.point = experiment::PointOf(plan, index);
        crossing.repeat = experiment::RepeatOf(plan, index);
        const experiment::FieldPlace field = experiment::FieldOf(plan, index);
        crossing.seed = field.seed;
        crossing.fieldPosition = field.position;
        crossing.hits = static_cast<int>(1000 + 37 * index);
        crossing.seconds = 10.0 / (3.0 + static_cast<double>(index));
        crossing.predicted = {1e300 / 3.0, std::numeric_limits<double>::quiet_NaN(), 0.1 + 0.2};
        sweep.crossings.push_back(crossing);
    }
    return sweep;
}

// The nine numbers of water, face by face and part by part, bit for bit.
template <class Water>
bool SameWater(const Water& a, const Water& b)
{
    if (Bits(a.front) != Bits(b.front) || Bits(a.top) != Bits(b.top) || Bits(a.back) != Bits(b.back) ||
        Bits(a.side) != Bits(b.side) || Bits(a.umbrella) != Bits(b.umbrella))
        return false;
    for (std::size_t p = 0; p < a.byPart.size(); ++p)
        if (Bits(a.byPart[p]) != Bits(b.byPart[p]))
            return false;
    return true;
}

bool Same(const WaterSweepRecord& a, const WaterSweepRecord& b)
{
    if (a.csvHeader != b.csvHeader || a.finished != b.finished || a.plan.repeats != b.plan.repeats ||
        a.plan.baseSeed != b.plan.baseSeed || a.plan.stepMs != b.plan.stepMs ||
        Bits(a.plan.dropsPerM2) != Bits(b.plan.dropsPerM2) || a.plan.points.size() != b.plan.points.size() ||
        a.crossings.size() != b.crossings.size())
        return false;
    for (std::size_t i = 0; i < a.plan.points.size(); ++i) {
        const experiment::WaterPoint& p = a.plan.points[i];
        const experiment::WaterPoint& q = b.plan.points[i];
        if (Bits(p.personSpeed) != Bits(q.personSpeed) || !experiment::SameWaterCurve(p, q) ||
            Bits(p.windSpeed) != Bits(q.windSpeed) || Bits(p.lean) != Bits(q.lean))
            return false;
    }
    for (std::size_t i = 0; i < a.crossings.size(); ++i) {
        const experiment::WaterCrossingResult& c = a.crossings[i];
        const experiment::WaterCrossingResult& d = b.crossings[i];
        if (c.index != d.index || c.point != d.point || c.repeat != d.repeat || c.seed != d.seed ||
            !SameWater(c.taken, d.taken) || c.taken.drops != d.taken.drops ||
            Bits(c.taken.seconds) != Bits(d.taken.seconds) || !SameWater(c.predicted, d.predicted))
            return false;
    }
    return true;
}

// A real-rain sweep made by hand with numbers that show a careless writer: a third, a
// minus zero, a huge and a tiny value, an ellipse under an umbrella.
WaterSweepRecord HandMadeWaterSweep()
{
    WaterSweepRecord sweep;
    experiment::WaterPlan& plan = sweep.plan;
    experiment::WaterPoint point;
    point.personSpeed = 1.0 / 3.0;
    point.rainRate = 12.5;
    point.dropDiameter = 2.5;
    point.windSpeed = -0.0;
    point.crossWind = 0.75;
    point.shape = experiment::BodyShapeKind::Ellipse;
    point.umbrellaRadius = 0.3;
    point.umbrellaHeight = 1.9;
    experiment::WaterPoint fast = point;
    fast.personSpeed = 7.0;
    plan.points = {point, fast};
    plan.repeats = 2;
    plan.baseSeed = 0xFFFFFFFFFFFFFFFFull;
    plan.stepMs = 7;
    plan.dropsPerM2 = 1234.5;
    sweep.csvHeader = "# showerwalk-sweep 9.9\n# command: showerwalk-sweep --physical --speed 0.3333\n";
    sweep.finished = true;
    for (const std::size_t index : {std::size_t{2}, std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
        experiment::WaterCrossingResult crossing;
        crossing.index = index;
        crossing.point = index / 2;
        crossing.repeat = static_cast<int>(index % 2);
        crossing.seed = experiment::CrossingSeed(plan.baseSeed, index);
        crossing.taken = {1e300 / 3.0, 0.1 + 0.2, -0.0, 5e-324, 2.0 / 3.0, {1, 2, 3, 4}, 123456789, 1.0 / 7.0, true};
        crossing.predicted = {0.1, 0.2, 0.3, 0.4, 0.5, {}};
        sweep.crossings.push_back(crossing);
    }
    return sweep;
}

// A physical sweep of nine short walks (5 m) from the page's boxes, run to its end.
void RunShortWalks(CSweepWnd& window, RealRainPage* page)
{
    test::TypeShortWalks(page);
    QTest::mouseClick(page->findChild<QPushButton*>("waterRun"), Qt::LeftButton);
    QVERIFY(window.Running());
    QTRY_VERIFY_WITH_TIMEOUT(!window.Running(), kPatienceMs);
}

// A file holding the hand-made sweep, as this version writes it.
QByteArray GoodFile()
{
    return "showerwalk-sweeps 1\n" + QByteArray::fromStdString(SweepsFile::Block(HandMadeSweep()));
}

// The good file with its first `line` (counted from the sweep line, 0) replaced.
QByteArray WithLine(int line, const QByteArray& replacement)
{
    QList<QByteArray> lines = GoodFile().split('\n');
    lines[line + 1] = replacement;
    return lines.join('\n');
}

// What each page of the sweep window is, for the kept sweeps' cases written once for both:
// its widgets' names, how a short sweep is typed and run (nine crossings), and how its
// chart and CSV are made from a sweep.
template <class Mode>
struct KeptPage;

template <>
struct KeptPage<experiment::HitsMode> {
    static constexpr const char* kFile = "sweeps.txt";
    static constexpr const char* kChart = "sweepChart";
    static constexpr const char* kStatus = "timeLeft";
    static constexpr const char* kForget = "forgetKept";
    static constexpr const char* kUndo = "undoForget";
    static QWidget* Show(CSweepWnd& window) { return &window; }
    static bool ShowsEarlier(CSweepWnd& window) { return window.ShowsEarlierSweep(); }
    static bool OtherShowsEarlier(CSweepWnd& window) { return window.RealRain()->ShowsEarlierSweep(); }
    static void RunNine(CSweepWnd& window)
    {
        RunFromBoxes(window, QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("4"), QStringLiteral("3"));
    }
    static void RunTwo(CSweepWnd& window)
    {
        RunFromBoxes(window, QStringLiteral("6"), QStringLiteral("10"), QStringLiteral("4"), QStringLiteral("1"));
    }
    static plot::Chart ChartOf(const SweepRecord& sweep) { return SweepChart(sweep); }
    static std::string CsvOf(const SweepRecord& sweep) { return SweepRecordCsv(sweep); }
    static bool OthersEmpty(ResultsStore& store)
    {
        const auto& other = store.SweepsOf<experiment::WaterMode>();
        return other.Sweeps().empty() && other.Earlier().empty();
    }
};

template <>
struct KeptPage<experiment::WaterMode> {
    static constexpr const char* kFile = "water-sweeps.txt";
    static constexpr const char* kChart = "waterChart";
    static constexpr const char* kStatus = "waterTimeLeft";
    static constexpr const char* kForget = "waterForgetKept";
    static constexpr const char* kUndo = "waterUndoForget";
    static QWidget* Show(CSweepWnd& window) { return ShowRealRain(window); }
    static bool ShowsEarlier(CSweepWnd& window) { return window.RealRain()->ShowsEarlierSweep(); }
    static bool OtherShowsEarlier(CSweepWnd& window) { return window.ShowsEarlierSweep(); }
    static void RunNine(CSweepWnd& window) { RunShortWalks(window, window.RealRain()); }
    static void RunTwo(CSweepWnd& window)
    {
        test::TypeInto(window.RealRain(), {"waterSpeedFrom", "2", "waterSpeedTo", "3", "waterSpeedStep", "1",
                                           "waterRepeats", "1", "distance", "5"});
        QTest::mouseClick(window.RealRain()->findChild<QPushButton*>("waterRun"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!window.Running(), kPatienceMs);
    }
    static plot::Chart ChartOf(const WaterSweepRecord& sweep)
    {
        return RealRainChart(sweep.plan, sweep.crossings, sweep.finished);
    }
    static std::string CsvOf(const WaterSweepRecord& sweep)
    {
        return RealRainCsv(sweep.plan, sweep.csvHeader, sweep.crossings, sweep.finished);
    }
    static bool OthersEmpty(ResultsStore& store) { return store.Sweeps().empty() && store.EarlierSweeps().empty(); }
};

// Either page's finished sweep: on disk the moment it finishes (with the window and the
// store still there, so that a crash or the Enter key ending the program loses nothing),
// back bit for bit in the next session and shown there as an earlier run's, saved as it
// was; "기록 지우기" forgets it asking nothing, "되돌리기" (Ctrl+Z, the keyboard on it) puts
// it back on screen and on disk; a sweep run then takes its place and is kept after it;
// forgotten again and the window closed, both are gone. The other mode's sweeps are not
// touched.
template <class Mode>
void KeptShownClearedAndUndone()
{
    using Page = KeptPage<Mode>;
    using File = SweepsFileOf<Mode>;
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("showerwalk/") + QString::fromUtf8(Page::kFile));
    SweepRecordOf<Mode> ran;
    {
        ResultsStore store;
        QVERIFY(store.SweepsOf<Mode>().KeepIn(std::make_unique<File>(path)).isEmpty());
        CSweepWnd window(store, SmallField());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        Page::Show(window);
        QVERIFY(!Page::ShowsEarlier(window)); // nothing kept yet
        Page::RunNine(window);
        QCOMPARE(store.SweepsOf<Mode>().Sweeps().size(), std::size_t{1});
        ran = store.SweepsOf<Mode>().Sweeps().front();
        QVERIFY(ran.finished);
        QCOMPARE(ran.crossings.size(), std::size_t{9});
        QVERIFY(Page::OthersEmpty(store));
        QVERIFY(Contents(path).endsWith(QByteArray::fromStdString(File::Block(ran))));
    }

    // A new session: its store holds the sweep as an earlier run's, bit for bit.
    ResultsStore next;
    QVERIFY(next.SweepsOf<Mode>().KeepIn(std::make_unique<File>(path)).isEmpty());
    QVERIFY(next.SweepsOf<Mode>().Sweeps().empty()); // not this run's
    QCOMPARE(next.SweepsOf<Mode>().Earlier().size(), std::size_t{1});
    QVERIFY(Same(next.SweepsOf<Mode>().Earlier().front(), ran));
    QVERIFY(Page::OthersEmpty(next));
    // The window opens on it, said to be earlier, and saves it as it saved it then.
    auto window = std::make_unique<CSweepWnd>(next, SmallField());
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QWidget* page = Page::Show(*window);
    QVERIFY(Page::ShowsEarlier(*window));
    QVERIFY(!Page::OtherShowsEarlier(*window));
    const plot::Chart& shown = page->findChild<ChartView*>(Page::kChart)->Chart();
    const plot::Chart then = Page::ChartOf(ran);
    QCOMPARE(shown.title, QStringLiteral("이전 실행 · ") + then.title);
    QCOMPARE(shown.series.size(), then.series.size());
    for (std::size_t s = 0; s < then.series.size(); ++s) {
        QCOMPARE(shown.series[s].points.size(), then.series[s].points.size());
        for (std::size_t p = 0; p < then.series[s].points.size(); ++p) {
            QCOMPARE(Bits(shown.series[s].points[p].y), Bits(then.series[s].points[p].y));
            QCOMPARE(Bits(shown.series[s].points[p].low), Bits(then.series[s].points[p].low));
        }
    }
    QVERIFY(page->findChild<QLabel*>(Page::kStatus)->text().startsWith(QStringLiteral("이전 실행의 자동 비교: 9번")));
    const QString csv = scratch.filePath(QStringLiteral("earlier.csv"));
    QVERIFY(window->SaveAs(csv));
    QCOMPARE(Contents(csv), QByteArray::fromStdString(Page::CsvOf(ran)));

    // Forgotten, asking nothing: off the screen and out of the file.
    auto* undo = page->findChild<QPushButton*>(Page::kUndo);
    QVERIFY(undo && !undo->isVisible());
    QTest::mouseClick(page->findChild<QPushButton*>(Page::kForget), Qt::LeftButton);
    QVERIFY(next.SweepsOf<Mode>().Earlier().empty());
    QVERIFY(!Page::ShowsEarlier(*window));
    QVERIFY(page->findChild<ChartView*>(Page::kChart)->Chart().series.empty());
    QVERIFY(!page->findChild<QLabel*>(Page::kStatus)->text().contains(QStringLiteral("이전")));
    {
        ResultsStore reread;
        QVERIFY(reread.SweepsOf<Mode>().KeepIn(std::make_unique<File>(path)).isEmpty());
        QVERIFY(reread.SweepsOf<Mode>().Earlier().empty());
    }
    // Put back by Ctrl+Z where the keyboard is (on "되돌리기"): shown and kept again.
    QVERIFY(undo->isVisible());
    QCOMPARE(probe::Focused(), static_cast<QWidget*>(undo));
    QTest::keyClick(probe::Focused(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(next.SweepsOf<Mode>().Earlier().size(), std::size_t{1});
    QVERIFY(Page::ShowsEarlier(*window));
    QVERIFY(!undo->isVisible());
    QVERIFY(page->findChild<QLabel*>(Page::kStatus)->text().startsWith(QStringLiteral("이전 실행의 자동 비교: 9번")));
    {
        ResultsStore reread;
        QVERIFY(reread.SweepsOf<Mode>().KeepIn(std::make_unique<File>(path)).isEmpty());
        QCOMPARE(reread.SweepsOf<Mode>().Earlier().size(), std::size_t{1});
        QVERIFY(Same(reread.SweepsOf<Mode>().Earlier().front(), ran));
    }
    // A sweep of this run takes the window's place, and is kept after the earlier one.
    Page::RunTwo(*window);
    QVERIFY(!Page::ShowsEarlier(*window));
    QCOMPARE(next.SweepsOf<Mode>().Sweeps().front().crossings.size(), std::size_t{2});
    QVERIFY(!page->findChild<ChartView*>(Page::kChart)->Chart().title.startsWith(QStringLiteral("이전")));
    {
        ResultsStore reread;
        QVERIFY(reread.SweepsOf<Mode>().KeepIn(std::make_unique<File>(path)).isEmpty());
        QCOMPARE(reread.SweepsOf<Mode>().Earlier().size(), std::size_t{2});
        QVERIFY(Same(reread.SweepsOf<Mode>().Earlier()[0], ran));
        QVERIFY(Same(reread.SweepsOf<Mode>().Earlier()[1], next.SweepsOf<Mode>().Sweeps().front()));
    }
    // Both forgotten and the window closed: no undo, and gone in the next session.
    QTest::mouseClick(page->findChild<QPushButton*>(Page::kForget), Qt::LeftButton);
    window->close();
    window.reset();
    ResultsStore reread;
    QVERIFY(reread.SweepsOf<Mode>().KeepIn(std::make_unique<File>(path)).isEmpty());
    QVERIFY(reread.SweepsOf<Mode>().Earlier().empty());
}

} // namespace

class SweepsKeptTest : public QObject {
    Q_OBJECT

private slots:
    void aFinishedSweepIsKeptShownClearedAndUndone_data();
    void aFinishedSweepIsKeptShownClearedAndUndone();
    void everyNumberOfTheFileReadsBackBitForBit();
    void theDefaultPlaceFollowsXdgDataHome();
    void aSweepCutShortIsNotKept_data();
    void aSweepCutShortIsNotKept();
    void clearingForgetsEveryKeptSweep();
    void unreadableFilesAreSetAsideWhole_data();
    void unreadableFilesAreSetAsideWhole();
    void aNameThatIsNotARegularFileIsLeftAlone_data();
    void aNameThatIsNotARegularFileIsLeftAlone();
    void everyNumberOfARealRainSweepReadsBackBitForBit();
};

void SweepsKeptTest::aFinishedSweepIsKeptShownClearedAndUndone_data()
{
    QTest::addColumn<bool>("physical");
    QTest::newRow("pixel") << false;
    QTest::newRow("실제 비") << true;
}

void SweepsKeptTest::aFinishedSweepIsKeptShownClearedAndUndone()
{
    QFETCH(bool, physical);
    if (physical)
        KeptShownClearedAndUndone<experiment::WaterMode>();
    else
        KeptShownClearedAndUndone<experiment::HitsMode>();
}

void SweepsKeptTest::everyNumberOfTheFileReadsBackBitForBit()
{
    const SweepRecord sweep = HandMadeSweep();
    const std::optional<std::vector<SweepRecord>> read = SweepsFile::ParseBlocks(SweepsFile::Block(sweep) + SweepsFile::Block(sweep));
    QVERIFY(read);
    QCOMPARE(read->size(), std::size_t{2});
    QVERIFY(Same(read->front(), sweep));
    QVERIFY(Same(read->back(), sweep));
    QVERIFY(std::signbit(read->front().plan.points.front().windSpeed)); // minus zero stays
}

void SweepsKeptTest::theDefaultPlaceFollowsXdgDataHome()
{
    QTemporaryDir scratch;
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", scratch.path().toUtf8());
    QCOMPARE(SweepsFile::DefaultPath(), scratch.filePath(QStringLiteral("showerwalk/sweeps.txt")));
    qputenv("XDG_DATA_HOME", before);
}

void SweepsKeptTest::aSweepCutShortIsNotKept_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("cancelled") << QStringLiteral("cancel");
    QTest::newRow("the window closed") << QStringLiteral("close");
    QTest::newRow("stopped by the engine") << QStringLiteral("fail");
}

void SweepsKeptTest::aSweepCutShortIsNotKept()
{
    QFETCH(QString, how);
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("showerwalk/sweeps.txt"));
    SweepWindowOptions options = SmallField();
    if (how == "fail") {
        // The first point's crossings, then a failure, as a worker that cannot go on.
        options.engine = [](const experiment::SweepPlan& plan, const experiment::RunOptions& run) -> experiment::RunOutcome {
            std::vector<std::size_t> first;
            for (std::size_t i = 0; i < static_cast<std::size_t>(plan.repeats); ++i)
                first.push_back(i);
            experiment::RunSweep(plan, first, run);
            throw std::runtime_error("a worker failed");
        };
    }
    ResultsStore store;
    QVERIFY(store.KeepSweepsIn(std::make_unique<SweepsFile>(path)).isEmpty());
    {
        CSweepWnd window(store, options);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Slow walks over many repeats: far from done when it is stopped.
        Type(window.findChild<QLineEdit*>("speedFrom"), QStringLiteral("0.5"));
        Type(window.findChild<QLineEdit*>("speedTo"), QStringLiteral("1"));
        Type(window.findChild<QLineEdit*>("speedStep"), QStringLiteral("0.5"));
        Type(window.findChild<QLineEdit*>("repeats"), QStringLiteral("400"));
        QTest::mouseClick(window.findChild<QPushButton*>("run"), Qt::LeftButton);
        QVERIFY(window.Running());
        if (how == "cancel")
            QTest::mouseClick(window.findChild<QPushButton*>("cancel"), Qt::LeftButton);
        else if (how == "close")
            window.close();
        QTRY_VERIFY_WITH_TIMEOUT(!window.Running(), kPatienceMs);
    }
    QCOMPARE(store.Sweeps().size(), std::size_t{1});
    QVERIFY(!store.Sweeps().front().finished);
    ResultsStore next;
    QVERIFY(next.KeepSweepsIn(std::make_unique<SweepsFile>(path)).isEmpty());
    QVERIFY(next.EarlierSweeps().empty());
    CSweepWnd window(next, SmallField());
    QVERIFY(!window.ShowsEarlierSweep());
    QVERIFY(window.findChild<ChartView*>("sweepChart")->Chart().series.empty());
}

void SweepsKeptTest::clearingForgetsEveryKeptSweep()
{
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("showerwalk/sweeps.txt"));
    Write(path, GoodFile() + QByteArray::fromStdString(SweepsFile::Block(HandMadeSweep())));
    ResultsStore store;
    QVERIFY(store.KeepSweepsIn(std::make_unique<SweepsFile>(path)).isEmpty());
    QCOMPARE(store.EarlierSweeps().size(), std::size_t{2});

    CSweepWnd window(store, SmallField());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(window.ShowsEarlierSweep());
    QVERIFY(!window.findChild<ChartView*>("sweepChart")->Chart().series.empty());
    QTest::mouseClick(window.findChild<QPushButton*>("forgetKept"), Qt::LeftButton);
    QVERIFY(store.EarlierSweeps().empty());
    QVERIFY(!window.ShownSweep());
    QVERIFY(window.findChild<ChartView*>("sweepChart")->Chart().series.empty());
    QVERIFY(!window.findChild<QLabel*>("timeLeft")->text().contains(QStringLiteral("이전")));
    {
        ResultsStore reread;
        QVERIFY(reread.KeepSweepsIn(std::make_unique<SweepsFile>(path)).isEmpty());
        QVERIFY(reread.EarlierSweeps().empty());
    }

    // A sweep of this run, kept, then cleared too: it stays on screen, not on disk.
    RunFromBoxes(window, QStringLiteral("6"), QStringLiteral("10"), QStringLiteral("4"), QStringLiteral("1"));
    {
        ResultsStore reread;
        reread.KeepSweepsIn(std::make_unique<SweepsFile>(path));
        QCOMPARE(reread.EarlierSweeps().size(), std::size_t{1});
    }
    QTest::mouseClick(window.findChild<QPushButton*>("forgetKept"), Qt::LeftButton);
    QCOMPARE(window.ShownSweep(), &store.Sweeps().front());
    QVERIFY(!window.findChild<ChartView*>("sweepChart")->Chart().series.empty());
    ResultsStore reread;
    QVERIFY(reread.KeepSweepsIn(std::make_unique<SweepsFile>(path)).isEmpty());
    QVERIFY(reread.EarlierSweeps().empty());
}

void SweepsKeptTest::unreadableFilesAreSetAsideWhole_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = GoodFile();
    QTest::newRow("another version") << QByteArray(good).replace("showerwalk-sweeps 1", "showerwalk-sweeps 2");
    QTest::newRow("the walks' file") << QByteArray("showerwalk-results 1\nwalk 1 2 3 4 5 6 0 600 273 7\n");
    QTest::newRow("cut short in a row") << good.left(good.size() - 30);
    QTest::newRow("cut short before its end") << good.left(good.size() - 4);
    QTest::newRow("a crossing missing") << WithLine(0, "sweep 4 18446744073709551615 7 3 2 2 7");
    QTest::newRow("more points than lines") << WithLine(0, "sweep 4 18446744073709551615 7 3 2000000 2 8");
    QTest::newRow("a seed its plan does not give") << QByteArray(good).replace("," + QByteArray::number(experiment::FieldOf(HandMadeSweep().plan, 1).seed) + ",", ",12345,");
    QTest::newRow("a point that is not one") << WithLine(1, "point x 4.5 5 600 273 -0");
    QTest::newRow("a row of another point's settings") << QByteArray(good).replace(",100,1200,546,", ",99,1200,546,");
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe garbage\n", 12);
    QTest::newRow("empty") << QByteArray();
}

void SweepsKeptTest::unreadableFilesAreSetAsideWhole()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("showerwalk/sweeps.txt"));
    Write(path, bytes);

    ResultsStore store;
    const QString problem = store.KeepSweepsIn(std::make_unique<SweepsFile>(path));
    // The old file is kept byte for byte under the name the message gives.
    test::CheckSetAsideWhole(path, problem, bytes);
    QVERIFY(store.EarlierSweeps().empty());

    // New sweeps go into a new file, which reads back.
    const std::size_t sweep = store.BeginSweep(HandMadeSweep().plan, HandMadeSweep().csvHeader);
    for (const experiment::CrossingResult& crossing : HandMadeSweep().crossings)
        store.AddCrossing(sweep, crossing);
    store.EndSweep(sweep, true);
    ResultsStore next;
    QVERIFY(next.KeepSweepsIn(std::make_unique<SweepsFile>(path)).isEmpty());
    QCOMPARE(next.EarlierSweeps().size(), std::size_t{1});
    QVERIFY(Same(next.EarlierSweeps().front(), HandMadeSweep()));
}

void SweepsKeptTest::aNameThatIsNotARegularFileIsLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a pipe") << QStringLiteral("fifo");
    QTest::newRow("a link") << QStringLiteral("link");
    QTest::newRow("a folder") << QStringLiteral("folder");
}

void SweepsKeptTest::aNameThatIsNotARegularFileIsLeftAlone()
{
    QFETCH(QString, kind);
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("showerwalk/sweeps.txt"));
    const QString target = scratch.filePath(QStringLiteral("target.txt"));
    const QByteArray linked = GoodFile();  // even one this version could read
    test::MakeNotARegularFile(kind, path, target, linked);

    ResultsStore store;
    QVERIFY(!store.KeepSweepsIn(std::make_unique<SweepsFile>(path)).isEmpty());
    QVERIFY(store.EarlierSweeps().empty());
    const std::size_t sweep = store.BeginSweep(HandMadeSweep().plan);
    store.EndSweep(sweep, true);
    store.ClearKeptSweeps();

    test::CheckLeftAlone(kind, path, target, linked);
}

void SweepsKeptTest::everyNumberOfARealRainSweepReadsBackBitForBit()
{
    const WaterSweepRecord sweep = HandMadeWaterSweep();
    const std::string block = WaterSweepsFile::Block(sweep);
    const auto read = WaterSweepsFile::ParseBlocks(block + block);
    QVERIFY(read);
    QCOMPARE(read->size(), std::size_t{2});
    QVERIFY(Same(read->front(), sweep));
    QVERIFY(Same(read->back(), sweep));
    QVERIFY(std::signbit(read->front().plan.points.front().windSpeed)); // minus zero stays
    QVERIFY(std::signbit(read->front().crossings.front().taken.back));

    // A crossing whose seed is not its index's, or one missing, is a damaged file.
    WaterSweepRecord wrongSeed = sweep;
    wrongSeed.crossings[1].seed += 1;
    QVERIFY(!WaterSweepsFile::ParseBlocks(WaterSweepsFile::Block(wrongSeed)));
    WaterSweepRecord short_ = sweep;
    short_.crossings.pop_back();
    QVERIFY(!WaterSweepsFile::ParseBlocks(WaterSweepsFile::Block(short_)));
    // A pixel file is not a real-rain one, nor the other way.
    QVERIFY(!WaterSweepsFile::ParseBlocks(SweepsFile::Block(HandMadeSweep())));
    QVERIFY(!SweepsFile::ParseBlocks(block));

    // A sweep of a body file is not kept: the file holds nothing of it.
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("water-sweeps.txt"));
    WaterSweepsFile file(path);
    WaterSweepRecord person = sweep;
    for (experiment::WaterPoint& point : person.plan.points)
        point.body3d = std::make_shared<const bodies::Body3D>();
    QVERIFY(!file.Append(person));
    QVERIFY(file.Append(sweep));
    QCOMPARE(Contents(path), QByteArray("showerwalk-water-sweeps 1\n") + QByteArray::fromStdString(block));
}

QTEST_MAIN(SweepsKeptTest)
#include "SweepsKeptTest.moc"
