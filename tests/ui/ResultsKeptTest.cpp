// The walks kept from one run of the program to the next, and their removal: what the
// file holds reads back bit for bit and comes back marked as earlier; a file that cannot
// be read is moved aside whole, never dropped or written over; a name that is not a
// regular file is left alone; removing chosen walks (Delete in the chart's list) and
// clearing them all reaches the file.
#include "KeptFileChecks.h"
#include "ui/CResultsChartWnd.h"
#include "ui/ChartView.h"
#include "ui/ResultsChart.h"
#include "ui/ResultsFile.h"
#include "ui/ResultsStore.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>


#include <bit>
#include <cmath>
#include <limits>
#include <memory>

namespace {

using test::Contents;
using test::Write;

WalkResult Walk(double speed, int hits, double rainSpeed = 4.5)
{
    WalkResult walk;
    walk.speed = speed;
    walk.hits = hits;
    walk.seconds = 10.42 / speed;
    walk.rainSpeed = rainSpeed;
    walk.rainAmount = 5;
    walk.windSpeed = -1.25;
    walk.width = 600;
    walk.height = 273;
    walk.seed = 4000000001u;
    return walk;
}

bool Same(const WalkResult& a, const WalkResult& b)
{
    // Bit for bit, the doubles included.
    const auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value); };
    return bits(a.speed) == bits(b.speed) && a.hits == b.hits && bits(a.seconds) == bits(b.seconds) &&
           bits(a.rainSpeed) == bits(b.rainSpeed) && a.rainAmount == b.rainAmount &&
           bits(a.windSpeed) == bits(b.windSpeed) && a.rainChanged == b.rainChanged && a.width == b.width &&
           a.height == b.height && a.seed == b.seed;
}

} // namespace

class ResultsKeptTest : public QObject {
    Q_OBJECT

private slots:
    void walksComeBackBitForBitMarkedAsEarlier();
    void theDefaultPlaceFollowsXdgDataHome();
    void unreadableFilesAreSetAsideWhole_data();
    void unreadableFilesAreSetAsideWhole();
    void aNameThatIsNotARegularFileIsLeftAlone_data();
    void aNameThatIsNotARegularFileIsLeftAlone();
    void removingAndClearingReachTheFile();
};

void ResultsKeptTest::walksComeBackBitForBitMarkedAsEarlier()
{
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("showerwalk/results.txt"));
    // Numbers a text form would round: a third, a huge speed, a negative wind.
    const std::vector<WalkResult> walks = {Walk(1.0 / 3.0, 4200), Walk(1e9, 0), Walk(2.5, 1234, 7.0)};
    {
        ResultsStore store;
        QVERIFY(store.KeepIn(std::make_unique<ResultsFile>(path)).isEmpty());
        QCOMPARE(store.EarlierWalks(), std::size_t{0});
        for (const WalkResult& walk : walks) {
            store.AddWalk(walk);
            // On disk the moment it arrives, not at the end of the run.
            QVERIFY(Contents(path).contains(ResultsFile::Line(walk).toUtf8()));
        }
    } // the run ends without anything more being written

    ResultsStore next;
    next.AddWalk(Walk(9.0, 10)); // a walk of the new run before the file was attached
    QVERIFY(next.KeepIn(std::make_unique<ResultsFile>(path)).isEmpty());
    QCOMPARE(next.Walks().size(), std::size_t{4});
    QCOMPARE(next.EarlierWalks(), std::size_t{3});
    for (std::size_t i = 0; i < walks.size(); ++i)
        QVERIFY2(Same(next.Walks()[i], walks[i]), qPrintable(ResultsFile::Line(next.Walks()[i])));
    QVERIFY(Same(next.Walks()[3], Walk(9.0, 10)));

    // In the chart, earlier walks are a series of their own, said to be earlier.
    const plot::Chart chart = WalksChart(next.Walks(), next.EarlierWalks());
    QStringList labels;
    for (const plot::ChartSeries& series : chart.series)
        labels << series.label;
    QVERIFY2(labels.contains(QStringLiteral("이전 실행 · 비 4.5 m/s · 강우량 5 · 맞바람 1.25 m/s")), qPrintable(labels.join('|')));
    QVERIFY2(labels.contains(QStringLiteral("비 4.5 m/s · 강우량 5 · 맞바람 1.25 m/s")), qPrintable(labels.join('|')));

    // And the list beside it marks them.
    CResultsChartWnd window(next, SweepWindowOptions{});
    QCOMPARE(window.WalkList().count(), 4);
    QVERIFY(window.WalkList().item(0)->text().startsWith(QStringLiteral("(이전) ")));
    QVERIFY(!window.WalkList().item(3)->text().startsWith(QStringLiteral("(이전)")));
}

void ResultsKeptTest::theDefaultPlaceFollowsXdgDataHome()
{
    QTemporaryDir scratch;
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", scratch.path().toUtf8());
    QCOMPARE(ResultsFile::DefaultPath(), scratch.filePath(QStringLiteral("showerwalk/results.txt")));
    qputenv("XDG_DATA_HOME", before);
}

void ResultsKeptTest::unreadableFilesAreSetAsideWhole_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("another version") << QByteArray("showerwalk-results 2\nwalk 1 2 3 4 5 6 0 600 273 7\n");
    QTest::newRow("no header") << QByteArray("walk 1 2 3 4 5 6 0 600 273 7\n");
    QTest::newRow("a line cut short") << QByteArray("showerwalk-results 1\nwalk 1 2 3 4 5 6 0 600 273 7\nwalk 1.5 2");
    QTest::newRow("a number that is not one") << QByteArray("showerwalk-results 1\nwalk 1 x 3 4 5 6 0 600 273 7\n");
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe garbage\n", 12);
    QTest::newRow("empty") << QByteArray();
}

void ResultsKeptTest::unreadableFilesAreSetAsideWhole()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("showerwalk/results.txt"));
    Write(path, bytes);

    ResultsStore store;
    const QString problem = store.KeepIn(std::make_unique<ResultsFile>(path));
    // The old file is kept byte for byte under the name the message gives.
    test::CheckSetAsideWhole(path, problem, bytes);
    QVERIFY(store.Walks().empty());

    // New walks go into a new file, which reads back.
    store.AddWalk(Walk(2.0, 77));
    ResultsStore next;
    QVERIFY(next.KeepIn(std::make_unique<ResultsFile>(path)).isEmpty());
    QCOMPARE(next.Walks().size(), std::size_t{1});
}

void ResultsKeptTest::aNameThatIsNotARegularFileIsLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a pipe") << QStringLiteral("fifo");
    QTest::newRow("a link") << QStringLiteral("link");
    QTest::newRow("a folder") << QStringLiteral("folder");
}

void ResultsKeptTest::aNameThatIsNotARegularFileIsLeftAlone()
{
    QFETCH(QString, kind);
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("showerwalk/results.txt"));
    const QString target = scratch.filePath(QStringLiteral("target.txt"));
    const QByteArray linked = "someone else's\n";
    test::MakeNotARegularFile(kind, path, target, linked);

    ResultsStore store;
    QVERIFY(!store.KeepIn(std::make_unique<ResultsFile>(path)).isEmpty());
    store.AddWalk(Walk(2.0, 77));
    store.ClearWalks();

    test::CheckLeftAlone(kind, path, target, linked);
}

void ResultsKeptTest::removingAndClearingReachTheFile()
{
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("showerwalk/results.txt"));
    {
        ResultsStore store;
        store.KeepIn(std::make_unique<ResultsFile>(path));
        store.AddWalk(Walk(1.0, 100));
        store.AddWalk(Walk(1e9, 0)); // the stray walk
        store.AddWalk(Walk(3.0, 300));
    }
    ResultsStore store;
    store.KeepIn(std::make_unique<ResultsFile>(path));
    store.AddWalk(Walk(4.0, 400));
    CResultsChartWnd window(store, SweepWindowOptions{});
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QListWidget& list = window.WalkList();
    QCOMPARE(list.count(), 4);

    // The stray walk and this run's walk chosen with the mouse, removed with Delete.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(1)).center());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, list.visualItemRect(list.item(3)).center());
    store.AddWalk(Walk(5.0, 500)); // a walk that finishes meanwhile keeps the choice
    QCOMPARE(list.count(), 5);
    QCOMPARE(list.selectedItems().size(), 2);
    QTest::keyClick(&list, Qt::Key_Delete);
    QCOMPARE(list.count(), 3);
    store.RemoveWalks({2}); // the walk at 5 m/s, out of the way of what follows
    QCOMPARE(list.count(), 2);
    QCOMPARE(store.Walks()[0].speed, 1.0);
    QCOMPARE(store.Walks()[1].speed, 3.0);
    QCOMPARE(store.EarlierWalks(), std::size_t{2});
    double widest = 0.0;
    for (const plot::ChartSeries& series : window.Chart().Chart().series)
        for (const plot::ChartPoint& point : series.points)
            widest = std::max(widest, point.x);
    QCOMPARE(widest, 3.0); // gone from the chart too
    {
        ResultsStore reread;
        reread.KeepIn(std::make_unique<ResultsFile>(path));
        QCOMPARE(reread.Walks().size(), std::size_t{2});
        QCOMPARE(reread.Walks()[1].speed, 3.0);
    }

    // Clearing all is the list's menu entry (and Shift+Delete).
    QAction* clearAll = list.findChild<QAction*>(QStringLiteral("clearAll"));
    QVERIFY(clearAll && list.actions().contains(clearAll));
    QTest::keyClick(&list, Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(list.count(), 0);
    QVERIFY(window.Chart().Chart().series.empty());
    ResultsStore reread;
    QVERIFY(reread.KeepIn(std::make_unique<ResultsFile>(path)).isEmpty());
    QVERIFY(reread.Walks().empty());
}

QTEST_MAIN(ResultsKeptTest)
#include "ResultsKeptTest.moc"
