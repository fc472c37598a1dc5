// What a new user meets in the windows beside the main dialog: the keys that open and
// close them from wherever the keyboard is, closing one leaving the other, their messages
// whole, where they open and that they fit a small screen, the words and help of their
// boxes. Real widgets, real key events, the offscreen platform.
#include "MainDialogDriver.h"
#include "ModalAnswer.h"
#include "SweepWindowDriver.h"
#include "platform/ui/TestProbe.h"
#include "res/resource.h"
#include "ui/CResultsChartWnd.h"
#include "ui/CSweepWnd.h"
#include "ui/HelpPage.h"
#include "ui/RealRainBoxes.h"
#include "ui/ResultsFile.h"
#include "ui/SweepsFile.h"
#include "ui/RealRainPage.h"
#include "ui/SweepBoxTexts.h"
#include "ui/RefusalText.h"
#include "ui/TimeLeft.h"
#include "ui/WindowPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>

#include <algorithm>
#include <memory>

namespace {

using test::ChooseShape;
using test::kPatienceMs;
using test::ShowRealRain;
using test::SmallField;
using test::TickUmbrella;
using test::Type;

// Whether a message box shows the whole of its text: its label as large as the text
// needs at the label's width.
bool TextWhole(QMessageBox* box)
{
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return false;
    const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
    const bool wide = label->wordWrap() || label->sizeHint().width() <= label->width();
    return wide && needed <= label->height() && label->geometry().bottom() < box->height() &&
           label->geometry().right() < box->width();
}

// A key pressed where the keyboard is in `window` once it has it.
void KeyIn(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == window, kPatienceMs);
    QWidget* target = probe::Focused() && probe::Focused()->window() == window ? probe::Focused() : window;
    QTest::keyClick(target, key, modifiers);
}

} // namespace

class WindowsBesideTest : public QObject, private test::MainDialogDriver {
    Q_OBJECT

private slots:
    void initTestCase();
    void ctrlEOpensTheSweepWindowFromTheSpeedBoxAndTheChart();
    void escapeClosesEitherWindow_data();
    void escapeClosesEitherWindow();
    void closingTheChartLeavesTheSweepRunning();
    void refusalsShowTheirWholeText_data();
    void refusalsShowTheirWholeText();
    void placesBesideTheOwnerWithinTheScreen_data();
    void placesBesideTheOwnerWithinTheScreen();
    void theWindowsOpenBesideTheDialog();
    void theSweepWindowFitsASmallScreen();
    void f1OpensTheHelpPageOfItsWindow_data();
    void f1OpensTheHelpPageOfItsWindow();
    void everyBoxSaysWhatItMeans();
    void theSeedBoxSeedsTheSweep();
    void aFractionOfARepeatIsRefused_data();
    void aFractionOfARepeatIsRefused();
    void realRainCsvIsWhatItsCommandLineWrites_data();
    void realRainCsvIsWhatItsCommandLineWrites();
    void aCancelledPixelSweepIsSavedAsInterrupted();
    void clearingAllWalksCanBeUndoneUntilTheChartCloses();
    void aKeptSweepOpensWithItsSettings();
    void theTimeLeftDoesNotRunLowEarly_data();
    void theTimeLeftDoesNotRunLowEarly();

private:
    std::unique_ptr<CShowerwalkDlg> OpenDialog();
};

void WindowsBesideTest::initTestCase()
{
    test::RunAsOnAGermanDesktop();
    // The build tree's help pages, where an installed program's data folders would be.
    qputenv("XDG_DATA_DIRS", SHOWERWALK_HELP_ROOT);
}

std::unique_ptr<CShowerwalkDlg> WindowsBesideTest::OpenDialog()
{
    auto dialog = std::make_unique<CShowerwalkDlg>();
    Drive(dialog.get());
    if (!dialog->Create(IDD_MAIN) || !QTest::qWaitForWindowActive(Window()))
        return nullptr;
    return dialog;
}

void WindowsBesideTest::ctrlEOpensTheSweepWindowFromTheSpeedBoxAndTheChart()
{
    const auto dialog = OpenDialog();
    QVERIFY(dialog);
    // A click into the speed box, whose line edit has Ctrl+E of its own on X11.
    auto* speed = Item<QLineEdit>(IDC_PERSON_SPEED_EDIT);
    QTest::mouseClick(speed, Qt::LeftButton);
    QCOMPARE(probe::Focused(), static_cast<QWidget*>(speed));
    QTest::keyClick(speed, Qt::Key_E, Qt::ControlModifier);
    QVERIFY(dialog->ResultsChart() && dialog->ResultsChart()->SweepWindow());
    CSweepWnd* sweep = dialog->ResultsChart()->SweepWindow();
    QVERIFY(QTest::qWaitForWindowActive(sweep, kPatienceMs));
    QCOMPARE(speed->text(), QStringLiteral("1.1")); // the box's text untouched

    // From the chart, closed sweep window and all.
    sweep->close();
    QTRY_VERIFY(!dialog->ResultsChart()->SweepWindow());
    Window()->activateWindow();
    KeyIn(Window(), Qt::Key_G, Qt::ControlModifier);
    CResultsChartWnd* chart = dialog->ResultsChart();
    QVERIFY(QTest::qWaitForWindowActive(chart, kPatienceMs));
    KeyIn(chart, Qt::Key_E, Qt::ControlModifier);
    QVERIFY(chart->SweepWindow());
    QVERIFY(QTest::qWaitForWindowActive(chart->SweepWindow(), kPatienceMs));
}

void WindowsBesideTest::escapeClosesEitherWindow_data()
{
    QTest::addColumn<bool>("sweepWindow");
    QTest::newRow("results chart") << false;
    QTest::newRow("sweep window") << true;
}

void WindowsBesideTest::escapeClosesEitherWindow()
{
    QFETCH(bool, sweepWindow);
    const auto dialog = OpenDialog();
    QVERIFY(dialog);
    QTest::keyClick(probe::Focused(), sweepWindow ? Qt::Key_E : Qt::Key_G, Qt::ControlModifier);
    CResultsChartWnd* chart = dialog->ResultsChart();
    QVERIFY(chart);
    QPointer<QWidget> window = sweepWindow ? static_cast<QWidget*>(chart->SweepWindow()) : chart;
    QVERIFY(window && QTest::qWaitForWindowActive(window, kPatienceMs));
    KeyIn(window, Qt::Key_Escape); // in a box of the sweep window, or on the chart
    QTRY_VERIFY(!window || !window->isVisible());
    QVERIFY(Window()->isVisible()); // the dialog stays, Escape went to the window alone
}

void WindowsBesideTest::closingTheChartLeavesTheSweepRunning()
{
    const auto dialog = OpenDialog();
    QVERIFY(dialog);
    QTest::keyClick(probe::Focused(), Qt::Key_G, Qt::ControlModifier);
    CResultsChartWnd* chart = dialog->ResultsChart();
    QVERIFY(chart && QTest::qWaitForWindowActive(chart, kPatienceMs));
    CSweepWnd* sweep = chart->OpenSweepWindow();
    QVERIFY(QTest::qWaitForWindowActive(sweep, kPatienceMs));
    // A long sweep: slow speeds, many repeats.
    Type(sweep->findChild<QLineEdit*>("speedTo"), QStringLiteral("2"));
    Type(sweep->findChild<QLineEdit*>("repeats"), QStringLiteral("1000"));
    QVERIFY(sweep->RunSweep());
    QPointer<CSweepWnd> kept = sweep;
    chart->close(); // as its close box, 닫기 or another program closing it
    QVERIFY(!chart->isVisible());
    QTest::qWait(50);
    QVERIFY(kept && kept->isVisible());
    QVERIFY(kept->Running());
    kept->CancelSweep();
    QTRY_VERIFY_WITH_TIMEOUT(!kept->Running(), kPatienceMs);
}

void WindowsBesideTest::refusalsShowTheirWholeText_data()
{
    QTest::addColumn<bool>("realRain");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("shape"); // places below the upright box; -1: leave it
    QTest::newRow("rain rate") << true << "rainRate" << "5000" << -1;
    QTest::newRow("lean on an ellipse") << true << "lean" << "10" << 2;
    QTest::newRow("umbrella below the head") << true << "umbrellaHeight" << "1" << -1;
    QTest::newRow("too many speeds") << false << "speedStep" << "0.001" << -1;
}

void WindowsBesideTest::refusalsShowTheirWholeText()
{
    QFETCH(bool, realRain);
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(int, shape);
    ResultsStore store;
    CSweepWnd window(store, SmallField());
    QVERIFY(test::ShownPage(window, realRain));
    if (shape >= 0)
        ChooseShape(&window, shape);
    if (box == QStringLiteral("umbrellaHeight"))
        TickUmbrella(&window);
    auto* edit = window.findChild<QLineEdit*>(box);
    QVERIFY(edit);
    Type(edit, text);
    bool whole = false;
    QString shown;
    const auto answer = test::ModalAnswer::For<QMessageBox>([&](QMessageBox* message) {
        shown = message->text();
        whole = TextWhole(message);
        QTest::keyClick(message, Qt::Key_Return);
    });
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(answer->Answered(), kPatienceMs);
    QVERIFY2(whole, qPrintable(shown));
}

void WindowsBesideTest::placesBesideTheOwnerWithinTheScreen_data()
{
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("taken");
    QTest::addColumn<QRect>("expected");
    const QRect dialog(340, 300, 600, 400); // centred on 1280 x 1024
    const QSize small(300, 400);
    QTest::newRow("room to the right") << dialog << small << QRect() << QRect(QPoint(948, 300), small);
    QTest::newRow("the right taken: left") << dialog << small << QRect(948, 300, 300, 400) << QRect(QPoint(32, 300), small);
    QTest::newRow("no room beside: below") << QRect(0, 0, 1100, 500) << QSize(800, 400) << QRect()
                                           << QRect(0, 508, 800, 400);
    // The sweep window at 1040 x 560 fits on no side: the free band above, as wide.
    QTest::newRow("too large for any side: shrunk below") << dialog << QSize(1040, 560) << QRect()
                                                          << QRect(240, 708, 1040, 316);
    QTest::newRow("then the chart above") << dialog << QSize(820, 560) << QRect(240, 708, 1040, 316)
                                          << QRect(340, 0, 820, 292);
    QTest::newRow("no band large enough: least covered")
        << QRect(0, 0, 1280, 1024) << QSize(900, 600) << QRect() << QRect(380, 0, 900, 600);
}

void WindowsBesideTest::placesBesideTheOwnerWithinTheScreen()
{
    QFETCH(QRect, owner);
    QFETCH(QSize, frame);
    QFETCH(QRect, taken);
    QFETCH(QRect, expected);
    const QRect screen(0, 0, 1280, 1024);
    std::vector<QRect> others;
    if (!taken.isNull())
        others.push_back(taken);
    const QRect placed = PlaceBeside(owner, frame, frame / 2, screen, others);
    QCOMPARE(placed, expected);
    QVERIFY(screen.contains(placed));
}

void WindowsBesideTest::theWindowsOpenBesideTheDialog()
{
    const auto dialog = OpenDialog();
    QVERIFY(dialog);
    QTest::keyClick(probe::Focused(), Qt::Key_E, Qt::ControlModifier);
    CSweepWnd* sweep = dialog->ResultsChart()->SweepWindow();
    QVERIFY(sweep && QTest::qWaitForWindowExposed(sweep));
    Window()->activateWindow();
    KeyIn(Window(), Qt::Key_G, Qt::ControlModifier);
    CResultsChartWnd* chart = dialog->ResultsChart();
    QVERIFY(QTest::qWaitForWindowExposed(chart));
    const QRect screen = Window()->screen()->availableGeometry();
    // Not at the screen's corner, both where PlaceBeside puts them, whole on the screen.
    for (const QWidget* window : {static_cast<const QWidget*>(sweep), static_cast<const QWidget*>(chart)}) {
        QVERIFY(screen.contains(window->frameGeometry()));
        QVERIFY(window->pos() != QPoint(0, 0) || Window()->frameGeometry().topLeft() == QPoint(0, 0));
    }
    // Where PlaceBeside puts them (clear of the dialog and each other where the screen
    // has room, which the windows-by-keys suite's has).
    QCOMPARE(sweep->frameGeometry().topLeft(),
             PlaceBeside(Window()->frameGeometry(), sweep->frameGeometry().size(), sweep->frameGeometry().size(), screen, {})
                 .topLeft());
}

void WindowsBesideTest::theSweepWindowFitsASmallScreen()
{
    // 1600 x 1000 pixels at QT_SCALE_FACTOR=2: 800 x 500 of the window's own, less a frame.
    const QSize room(780, 460);
    ResultsStore store;
    CSweepWnd window(store, SweepWindowOptions{});
    for (const bool realRain : {false, true}) {
        if (realRain)
            window.findChild<QRadioButton*>("realRainMode")->setChecked(true);
        const QSize smallest = window.minimumSizeHint().expandedTo(window.minimumSize());
        QVERIFY2(smallest.width() <= room.width() && smallest.height() <= room.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(smallest.width()).arg(smallest.height())));
    }
    // It opens no larger than its screen.
    const QRect screen = window.screen()->availableGeometry();
    QVERIFY(window.width() <= screen.width() && window.height() <= screen.height());
}

void WindowsBesideTest::f1OpensTheHelpPageOfItsWindow_data()
{
    QTest::addColumn<int>("where"); // 0: the main dialog, 1: the chart, 2: the sweep window
    QTest::addColumn<QString>("page");
    QTest::newRow("main dialog") << 0 << "README.md";
    QTest::newRow("results chart") << 1 << "docs/results-windows.md";
    QTest::newRow("sweep window") << 2 << "docs/results-windows.md";
}

void WindowsBesideTest::f1OpensTheHelpPageOfItsWindow()
{
    QFETCH(int, where);
    QFETCH(QString, page);
    const auto dialog = OpenDialog();
    QVERIFY(dialog);
    if (where > 0) {
        QTest::keyClick(probe::Focused(), where == 1 ? Qt::Key_G : Qt::Key_E, Qt::ControlModifier);
        QWidget* window = where == 1 ? static_cast<QWidget*>(dialog->ResultsChart()) : dialog->ResultsChart()->SweepWindow();
        QVERIFY(window && QTest::qWaitForWindowActive(window, kPatienceMs));
        QTRY_VERIFY(probe::Focused() && probe::Focused()->window() == window);
    } else {
        QTest::mouseClick(Item<QLineEdit>(IDC_PERSON_SPEED_EDIT), Qt::LeftButton);
    }
    KeyIn(QApplication::activeWindow(), Qt::Key_F1);
    QTextBrowser* viewer = nullptr;
    QTRY_VERIFY((viewer = qobject_cast<QTextBrowser*>(QApplication::activeWindow())) != nullptr);
    QVERIFY2(viewer->source().toLocalFile().endsWith(QStringLiteral("/showerwalk/help/") + page),
             qPrintable(viewer->source().toString()));
    QVERIFY(viewer->toPlainText().size() > 200); // the page itself, read
    // Escape closes the viewer, not the window under it.
    QPointer<QTextBrowser> shown = viewer;
    QTest::keyClick(viewer, Qt::Key_Escape);
    QTRY_VERIFY(!shown);
    QVERIFY(Window()->isVisible());
    if (where == 0) {
        // The system menu's entry, with its key, opens the same page.
        CMenu* menu = dialog->GetSystemMenu(FALSE);
        QCOMPARE(menu->GetMenuItemID(menu->GetMenuItemCount() - 1), static_cast<UINT>(IDM_HELP));
        QCOMPARE(QString::fromStdString(menu->GetMenuString(menu->GetMenuItemCount() - 1)),
                 QStringLiteral("도움말(&H)...\tF1"));
        dialog->SendMessage(WM_SYSCOMMAND, IDM_HELP, 0);
        QTRY_VERIFY(qobject_cast<QTextBrowser*>(QApplication::activeWindow()));
    }
}

void WindowsBesideTest::everyBoxSaysWhatItMeans()
{
    ResultsStore store;
    CSweepWnd window(store, SmallField());
    // Every number box of both modes has a tooltip, and the table names no box that is
    // not there.
    const QList<QLineEdit*> boxes = window.findChildren<QLineEdit*>();
    int numbered = 0;
    for (QLineEdit* box : boxes) {
        if (box->objectName().isEmpty() || box->objectName().startsWith(QStringLiteral("qt_")))
            continue;
        ++numbered;
        QVERIFY2(!box->toolTip().isEmpty(), qPrintable(box->objectName()));
    }
    QCOMPARE(numbered, static_cast<int>(SweepBoxTexts().size()));
    // The same words in the box's row, its title and its messages.
    const QString amount = QString::fromUtf8(SweepBoxTextOf("rainAmount")->title);
    QCOMPARE(amount, QStringLiteral("강우량(1~100)")); // written as the dialog writes its (1~10)
    // A refusal speaks of its box by the box's own word, and of a shape by its name.
    QVERIFY(QString::fromUtf8(SweepBoxTextOf("umbrellaRadius")->title).contains(QStringLiteral("반너비")));
    QVERIFY(QString::fromStdString(RefusalText(experiment::Setting::Umbrella)).contains(QStringLiteral("반너비")));
    QVERIFY(!QString::fromStdString(RefusalText(experiment::Setting::Umbrella)).contains(QStringLiteral("반지름")));
    auto* shapes = window.findChild<QComboBox*>("bodyShape");
    QVERIFY(QString::fromStdString(RefusalText(experiment::Setting::Lean)).contains(shapes->itemText(1) + QStringLiteral("에만")));
    QVERIFY(window.findChildren<QLabel*>().end() !=
            std::find_if(window.findChildren<QLabel*>().begin(), window.findChildren<QLabel*>().end(),
                         [&](const QLabel* label) { return label->text() == amount; }));
}

void WindowsBesideTest::theSeedBoxSeedsTheSweep()
{
    ResultsStore store;
    CSweepWnd window(store, SmallField());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* seed = window.findChild<QLineEdit*>("seed");
    QVERIFY(seed);
    QCOMPARE(seed->text(), QStringLiteral("1"));
    Type(seed, QStringLiteral("424242"));
    const std::optional<sweep::SweepSettings> settings = window.ReadSettings();
    QVERIFY(settings);
    QCOMPARE(settings->seed, 424242u);
    QVERIFY(settings->CommandLine().find("--seed 424242") != std::string::npos);
    // A seed that is not a whole number is refused in its box.
    Type(seed, QStringLiteral("1.5"));
    const auto answer = test::ModalAnswer::For<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    QVERIFY(!window.ReadSettings());
    QVERIFY(answer->Answered());
    QTRY_COMPARE(probe::Focused(), static_cast<QWidget*>(seed));
}

void WindowsBesideTest::aFractionOfARepeatIsRefused_data()
{
    QTest::addColumn<bool>("realRain");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::newRow("repeats 1.5") << false << "repeats" << "1.5" << false;
    QTest::newRow("repeats 1e3") << false << "repeats" << "1e3" << false;
    QTest::newRow("amount 5.5") << false << "rainAmount" << "5.5" << false;
    QTest::newRow("repeats 2.0") << false << "repeats" << "2.0" << true;
    QTest::newRow("repeats with a unit") << false << "repeats" << "2 times" << true;
    QTest::newRow("real rain: repeats 1.5") << true << "waterRepeats" << "1.5" << false;
    QTest::newRow("real rain: repeats 3") << true << "waterRepeats" << "3" << true;
}

void WindowsBesideTest::aFractionOfARepeatIsRefused()
{
    QFETCH(bool, realRain);
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(bool, taken);
    ResultsStore store;
    CSweepWnd window(store, SmallField());
    QVERIFY(test::ShownPage(window, realRain));
    auto* edit = window.findChild<QLineEdit*>(box);
    Type(edit, text);
    QString shown;
    const auto answer = test::ModalAnswer::For<QMessageBox>([&](QMessageBox* message) {
        shown = message->text();
        QTest::keyClick(message, Qt::Key_Return);
    });
    const bool read = realRain ? window.RealRain()->Boxes()->Read().has_value() : window.ReadSettings().has_value();
    QCOMPARE(read, taken);
    if (taken)
        return;
    QTRY_VERIFY(answer->Answered());
    QVERIFY2(shown.endsWith(QStringLiteral("정수를 입력하십시오.")), qPrintable(shown));
    QTRY_COMPARE(probe::Focused(), static_cast<QWidget*>(edit));
}

void WindowsBesideTest::realRainCsvIsWhatItsCommandLineWrites_data()
{
    QTest::addColumn<int>("shape"); // places below the upright box
    QTest::addColumn<bool>("umbrella");
    QTest::addColumn<int>("columns");
    QTest::newRow("a box") << 0 << false << 20;
    QTest::newRow("the figure") << 3 << false << 25;
    QTest::newRow("a box under an umbrella") << 0 << true << 25;
}

// A "실제 비" sweep saved from the window is, header and rows, byte for byte what the tool
// writes from the command line in its header, the shape's and umbrella's columns too.
void WindowsBesideTest::realRainCsvIsWhatItsCommandLineWrites()
{
    QFETCH(int, shape);
    QFETCH(bool, umbrella);
    QFETCH(int, columns);
    ResultsStore store;
    CSweepWnd window(store, SmallField());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    RealRainPage* page = ShowRealRain(window);
    Type(page->findChild<QLineEdit*>("waterSpeedFrom"), QStringLiteral("2"));
    Type(page->findChild<QLineEdit*>("waterSpeedTo"), QStringLiteral("3"));
    Type(page->findChild<QLineEdit*>("waterRepeats"), QStringLiteral("2"));
    Type(page->findChild<QLineEdit*>("distance"), QStringLiteral("5"));
    if (shape > 0)
        ChooseShape(page, shape);
    if (umbrella)
        TickUmbrella(page);
    QVERIFY(page->RunSweep());
    QTRY_VERIFY_WITH_TIMEOUT(!window.Running(), kPatienceMs);
    QTemporaryDir scratch;
    const QString name = scratch.filePath(QStringLiteral("water.csv"));
    QVERIFY(window.SaveAs(name));
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray csv = file.readAll();
    QByteArray header;
    for (const QByteArray& line : csv.split('\n'))
        if (line.startsWith("crossing,"))
            header = line;
    QCOMPARE(header.count(',') + 1, columns);
    const test::ToolRun tool = test::RerunHeader(csv, {"--quiet"});
    QCOMPARE(tool.exitCode, 0);
    QCOMPARE(tool.out, csv);
}

// A pixel sweep cancelled in the window and saved: its CSV ends as the tool's file of a
// run stopped short does, with how many of its crossings finished; a finished one has no
// such line.
void WindowsBesideTest::aCancelledPixelSweepIsSavedAsInterrupted()
{
    ResultsStore store;
    CSweepWnd window(store, SmallField());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Type(window.findChild<QLineEdit*>("speedFrom"), QStringLiteral("0.5"));
    Type(window.findChild<QLineEdit*>("speedTo"), QStringLiteral("1"));
    Type(window.findChild<QLineEdit*>("repeats"), QStringLiteral("1000"));
    QVERIFY(window.RunSweep());
    QTRY_VERIFY_WITH_TIMEOUT(!store.Sweeps().empty() && !store.Sweeps().front().crossings.empty(), kPatienceMs);
    window.CancelSweep();
    QTRY_VERIFY_WITH_TIMEOUT(!window.Running(), kPatienceMs);
    QTemporaryDir scratch;
    const QString name = scratch.filePath(QStringLiteral("cut.csv"));
    QVERIFY(window.SaveAs(name));
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QVERIFY(lines.size() >= 2);
    const std::size_t finished = store.Sweeps().front().crossings.size();
    QCOMPARE(lines[lines.size() - 2], QStringLiteral("# interrupted: %1 of 2000 crossings finished").arg(finished).toUtf8());
    QCOMPARE(lines.count() - 2 - static_cast<qsizetype>(std::count_if(lines.begin(), lines.end(), [](const QByteArray& line) {
                 return line.startsWith('#');
             })),
             static_cast<qsizetype>(finished)); // the columns, the rows, the last empty line
}

void WindowsBesideTest::clearingAllWalksCanBeUndoneUntilTheChartCloses()
{
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("results.txt"));
    ResultsStore store;
    QVERIFY(store.KeepIn(std::make_unique<ResultsFile>(path)).isEmpty());
    WalkResult walk;
    walk.speed = 2.0;
    walk.hits = 300;
    walk.rainSpeed = 4.5;
    walk.rainAmount = 5;
    walk.width = 600;
    walk.height = 273;
    for (const double speed : {1.0, 2.0, 3.0}) {
        walk.speed = speed;
        store.AddWalk(walk);
    }
    CResultsChartWnd chart(store, SmallField());
    chart.show();
    QVERIFY(QTest::qWaitForWindowActive(&chart));
    QListWidget& list = chart.WalkList();
    QTest::keyClick(&list, Qt::Key_Delete, Qt::ShiftModifier); // asks nothing
    QCOMPARE(list.count(), 0);
    walk.speed = 9.0; // a walk that finishes meanwhile stays, after the ones put back
    store.AddWalk(walk);
    QTest::keyClick(&list, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(store.Walks().size(), std::size_t{4});
    QCOMPARE(store.Walks().front().speed, 1.0);
    QCOMPARE(store.Walks().back().speed, 9.0);
    QCOMPARE(list.count(), 4);
    {
        ResultsStore reread; // in the file again
        QVERIFY(reread.KeepIn(std::make_unique<ResultsFile>(path)).isEmpty());
        QCOMPARE(reread.Walks().size(), std::size_t{4});
    }
    // Cleared again, the window closed: no undo once it opens again.
    QTest::keyClick(&list, Qt::Key_Delete, Qt::ShiftModifier);
    chart.close();
    chart.show();
    QVERIFY(QTest::qWaitForWindowActive(&chart));
    QTest::keyClick(&list, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(store.Walks().empty());
}

void WindowsBesideTest::aKeptSweepOpensWithItsSettings()
{
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("sweeps.txt"));
    {
        // One run: a sweep typed in and finished, kept in the file.
        ResultsStore store;
        QVERIFY(store.KeepSweepsIn(std::make_unique<SweepsFile>(path)).isEmpty());
        CSweepWnd window(store, SmallField());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        Type(window.findChild<QLineEdit*>("speedFrom"), QStringLiteral("8"));
        Type(window.findChild<QLineEdit*>("speedTo"), QStringLiteral("10"));
        Type(window.findChild<QLineEdit*>("speedStep"), QStringLiteral("2"));
        Type(window.findChild<QLineEdit*>("repeats"), QStringLiteral("3"));
        Type(window.findChild<QLineEdit*>("rainSpeed"), QStringLiteral("6"));
        Type(window.findChild<QLineEdit*>("seed"), QStringLiteral("7"));
        QVERIFY(window.RunSweep());
        QTRY_VERIFY_WITH_TIMEOUT(!window.Running(), kPatienceMs);
    }
    // The next run: the window opens with the boxes of the sweep it shows.
    ResultsStore store;
    const QString problem = store.KeepSweepsIn(std::make_unique<SweepsFile>(path));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(store.EarlierSweeps().size(), std::size_t{1});
    auto window = std::make_unique<CSweepWnd>(store, SmallField());
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    const QMap<QString, QString> expected{{"speedFrom", "8"}, {"speedTo", "10"}, {"speedStep", "2"},
                                          {"repeats", "3"},   {"seed", "7"},     {"rainSpeed", "6"},
                                          {"rainAmount", "5"}, {"wind", "0"}};
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QCOMPARE(window->findChild<QLineEdit*>(it.key())->text(), it.value());
}

void WindowsBesideTest::theTimeLeftDoesNotRunLowEarly_data()
{
    QTest::addColumn<double>("done"); // the share of the crossings finished
    QTest::newRow("9 %") << 0.09;
    QTest::newRow("25 %") << 0.25;
    QTest::newRow("60 %") << 0.6;
}

// A sweep of the window's default speeds, 0.5 to 10 m/s, run one crossing after another
// at the costs measured on the dialog's view: each crossing 92 µs and 2.8 µs a step, its
// expected steps 55 + 520 / speed. Slow crossings come first.
void WindowsBesideTest::theTimeLeftDoesNotRunLowEarly()
{
    QFETCH(double, done);
    constexpr int kRepeats = 100;
    std::vector<long long> steps;
    for (int point = 1; point <= 20; ++point)
        for (int repeat = 0; repeat < kRepeats; ++repeat)
            steps.push_back(static_cast<long long>(55 + 520 / (0.5 * point)));
    const auto cost = [](long long s) { return 92e-6 + 2.8e-6 * static_cast<double>(s); };
    long long stepsTotal = 0;
    double secondsTotal = 0.0;
    for (const long long s : steps) {
        stepsTotal += s;
        secondsTotal += cost(s);
    }
    const auto finished = static_cast<std::size_t>(done * static_cast<double>(steps.size()));
    long long stepsDone = 0;
    double elapsed = 0.0;
    for (std::size_t i = 0; i < finished; ++i) {
        stepsDone += steps[i];
        elapsed += cost(steps[i]);
    }
    const double truth = secondsTotal - elapsed;
    // Reckoned from the steps alone, the time left ran low by more than a tenth early on.
    const double share = static_cast<double>(stepsDone) / static_cast<double>(stepsTotal);
    if (done < 0.3)
        QVERIFY(elapsed * (1 - share) / share < truth * 0.9);
    const double left = SecondsLeft(elapsed, finished, steps.size(), stepsDone, stepsTotal);
    QVERIFY2(std::abs(left - truth) <= truth * 0.05, qPrintable(QStringLiteral("%1 s for %2 s").arg(left).arg(truth)));
}

QTEST_MAIN(WindowsBesideTest)
#include "WindowsBesideTest.moc"
