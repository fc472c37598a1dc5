// The main dialog opened and closed two hundred times in one process, each time built
// and run modally as the application runs it, closed by OK, Cancel, Escape and the close
// box in turn, in each state a person can close it in: just opened, mid-walk, with the
// number message open and with the About box open. Every round must end both workers and
// leave no thread and no window behind, and none may hang: a watchdog fails a round that
// does not finish instead of letting it hold up the run.
//
// While a modal box is open the dialog is blocked: a person's click on its buttons and
// its keys do not reach it through the window system, so the person closes the box and
// then the dialog, which the rounds do in one turn of the event loop, after checking that
// the attempt made under the box changed nothing. A close of the window that does not come
// from the person (QWindow::close, as the end of a session sends it) does reach the dialog:
// it then ends under the open box, both workers stopped at once, and its modal run returns
// once the box is answered.
#include "MainDialogDriver.h"
#include "platform/ui/TestProbe.h"
#include "ModalAnswer.h"
#include "tests/support/ThreadCount.h"
#include "tests/support/Watchdog.h"
#include "ui/CShowerwalkApp.h"

#include <QDialog>
#include <QMessageBox>
#include <QScopeGuard>
#include <QWindow>

#include <array>
#include <chrono>
#include <string>

namespace {

// How long to wait for what the workers and the window system do. Generous: a loaded
// machine running suites side by side can hold a worker up for seconds.
constexpr int kPatienceMs = 30000;
constexpr int kRoundsPerState = 50;

enum class State { JustOpened, MidWalk, NumberMessage, AboutBox };
const char* const kStateNames[] = {"just opened", "mid-walk", "number message open", "About box open"};
enum class Way { Ok, Cancel, Escape, CloseBox };
constexpr int kWays = 4;
const char* const kWayNames[kWays] = {"OK", "Cancel", "Escape", "the close box"};
const QString kNumberMessage = QStringLiteral("숫자를 입력하십시오.");
const QString kAboutCaption = QStringLiteral("Showerwalk 정보");

// Ends a box the round did not get to answer, so that a failed check ends the round
// instead of leaving it waiting on the box.
void CloseIfStillOpen(QDialog* box)
{
    if (box->isVisible())
        box->done(0);
}

} // namespace

Q_DECLARE_METATYPE(State)

class ShowerwalkShutdownTest : public QObject, private test::MainDialogDriver {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyRoundEndsBothWorkers_data();
    void everyRoundEndsBothWorkers();
    void cleanupTestCase();

private:
    void RunRound(State state, Way way, int round);
    // What happens inside the dialog's modal run: the state is set up and the dialog closed.
    void CloseInState(State state, Way way, int round);
    // The person closes the dialog this way, through the window system as a click or a
    // key would arrive.
    void Close(Way way);
    // With a box open over the dialog: the way tried under the box, then the box closed,
    // then the dialog, all in this one turn of the event loop.
    void CloseOver(QDialog* box, Way way, bool rejectedEntry);
    void CheckNothingLeft();

    CShowerwalkDlg* m_open = nullptr;
    int m_rounds = 0;           // started, over all the states
    int m_threadsBefore = -1;   // before the first round
    int m_threadBaseline = -1;  // after the first round: Qt's own long-lived threads included
    int m_threadsAfter = -1;    // after the last round
    std::array<std::array<int, kWays>, 4> m_closed{}; // rounds by state and way of closing
    int m_closedUnderABox = 0;
    int m_blockedUnderABox = 0;
};

void ShowerwalkShutdownTest::initTestCase()
{
    test::RunAsOnAGermanDesktop();
}

void ShowerwalkShutdownTest::everyRoundEndsBothWorkers_data()
{
    QTest::addColumn<State>("state");
    for (const State state : {State::JustOpened, State::MidWalk, State::NumberMessage, State::AboutBox})
        QTest::newRow(kStateNames[static_cast<int>(state)]) << state;
}

void ShowerwalkShutdownTest::everyRoundEndsBothWorkers()
{
    QFETCH(State, state);
    for (int round = 0; round < kRoundsPerState; ++round) {
        // The ways of closing take turns across all the rounds, so each closes as many.
        const auto way = static_cast<Way>(m_rounds++ % kWays);
        RunRound(state, way, round);
        if (QTest::currentTestFailed()) {
            qWarning("shutdown: round %d of this state, closed by %s, failed", round + 1, kWayNames[static_cast<int>(way)]);
            return;
        }
    }
}

void ShowerwalkShutdownTest::cleanupTestCase()
{
    std::array<int, kWays> byWay{};
    for (std::size_t s = 0; s < m_closed.size(); ++s) {
        QString ways;
        for (std::size_t w = 0; w < kWays; ++w) {
            byWay[w] += m_closed[s][w];
            ways += QStringLiteral("%1%2 by %3").arg(w ? QStringLiteral(", ") : QString()).arg(m_closed[s][w])
                        .arg(QString::fromLatin1(kWayNames[w]));
        }
        qInfo("shutdown: %s: %s", kStateNames[s], qPrintable(ways));
    }
    qInfo("shutdown: %d rounds: %d by OK, %d by Cancel, %d by Escape, %d by the close box; %d closed under an open box, "
          "%d times a close tried under a box was held off",
          m_rounds, byWay[0], byWay[1], byWay[2], byWay[3], m_closedUnderABox, m_blockedUnderABox);
    qInfo("shutdown: threads before the first round %d, after it %d, after the last %d", m_threadsBefore,
          m_threadBaseline, m_threadsAfter);
}

void ShowerwalkShutdownTest::RunRound(State state, Way way, int round)
{
    const std::string what = "round " + std::to_string(round + 1) + " of opening and closing the main dialog (" +
                             kStateNames[static_cast<int>(state)] + ", closed by " + kWayNames[static_cast<int>(way)] + ")";
    const Watchdog watchdog(what.c_str(), std::chrono::seconds(120));
    if (m_threadsBefore < 0)
        m_threadsBefore = ThreadCount();
    {
        CShowerwalkDlg dialog;
        m_open = &dialog;
        Drive(&dialog);
        theApp.m_pMainWnd = &dialog; // as InitInstance runs it
        const auto forget = qScopeGuard([this] {
            theApp.m_pMainWnd = nullptr;
            m_open = nullptr;
        });
        const auto script = test::ModalAnswer::For<QDialog>(
            [&](QDialog* window) {
                const auto endAnyway = qScopeGuard([window] { CloseIfStillOpen(window); });
                CloseInState(state, way, round);
            },
            [&dialog](QDialog* window) { return window == probe::WidgetOf(dialog); });

        const INT_PTR result = dialog.DoModal();
        QVERIFY(script->Answered());
        QCOMPARE(result, static_cast<INT_PTR>(way == Way::Ok ? IDOK : IDCANCEL));
        QVERIFY(!dialog.IsRunning());
        QVERIFY(!dialog.m_sim.IsRunning());
        ++m_closed[static_cast<std::size_t>(state)][static_cast<std::size_t>(way)];
    }
    CheckNothingLeft();
}

void ShowerwalkShutdownTest::CheckNothingLeft()
{
    QVERIFY(probe::ActiveModal() == nullptr);
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(!qobject_cast<QDialog*>(window),
                 qPrintable(QStringLiteral("a window \"%1\" outlived its round").arg(window->windowTitle())));
    if (m_threadBaseline < 0) {
        // Whatever Qt started for the first dialog and keeps; a thread of ours would have
        // been joined by the Stop that ended its worker.
        m_threadBaseline = ThreadCount();
    }
    // A joined thread may linger in /proc for a moment after the join has returned.
    QTRY_VERIFY_WITH_TIMEOUT((m_threadsAfter = ThreadCount()) <= m_threadBaseline, kPatienceMs);
}

void ShowerwalkShutdownTest::CloseInState(State state, Way way, int round)
{
    QVERIFY(QTest::qWaitForWindowActive(Window(), kPatienceMs));
    QVERIFY(m_open->IsRunning());
    QVERIFY(m_open->m_sim.IsRunning());
    if (state != State::JustOpened)
        StartWalk(QStringLiteral("1.1")); // a crossing takes about 9.5 s: the dialog closes mid-walk

    switch (state) {
    case State::JustOpened:
    case State::MidWalk:
        Close(way);
        QCOMPARE(m_open->ModalResult(), way == Way::Ok ? IDOK : IDCANCEL);
        return;
    case State::NumberMessage: {
        TypeSpeed(QStringLiteral("abc"));
        const auto answer = test::ModalAnswer::For<QMessageBox>([&](QMessageBox* box) {
            const auto endAnyway = qScopeGuard([box] { CloseIfStillOpen(box); });
            QCOMPARE(box->text(), kNumberMessage);
            CloseOver(box, way, true);
        });
        ClickSimulate();
        QVERIFY(answer->Answered());
        return;
    }
    case State::AboutBox: {
        const auto answer = test::ModalAnswer::For<QDialog>(
            [&](QDialog* about) {
                const auto endAnyway = qScopeGuard([about] { CloseIfStillOpen(about); });
                CloseOver(about, way, false);
            },
            [](QDialog* box) { return box->windowTitle() == kAboutCaption; });
        // By mouse, by Alt+Space and by the Menu key in turn.
        if (round % 3 == 0) {
            QMenu* menu = OpenSystemMenuByMouse();
            QVERIFY(menu);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(SystemMenuEntry(menu, IDM_ABOUTBOX)).center());
        } else {
            const bool altSpace = round % 3 == 1;
            QTest::keyClick(Window()->windowHandle(), altSpace ? Qt::Key_Space : Qt::Key_Menu,
                            altSpace ? Qt::AltModifier : Qt::NoModifier);
            QMenu* menu = m_open->GetSystemMenu(FALSE)->Menu();
            QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), kPatienceMs);
            QTest::keyClick(menu, Qt::Key_A); // the entry's mnemonic
        }
        QTRY_VERIFY_WITH_TIMEOUT(answer->Answered(), kPatienceMs);
        return;
    }
    }
}

void ShowerwalkShutdownTest::Close(Way way)
{
    QWindow* window = Window()->windowHandle();
    switch (way) {
    case Way::Ok:
    case Way::Cancel: {
        QWidget* button = Item<QPushButton>(way == Way::Ok ? IDOK : IDCANCEL);
        QTest::mouseClick(window, Qt::LeftButton, {}, button->mapTo(Window(), button->rect().center()));
        break;
    }
    case Way::Escape:
        QTest::keyClick(window, Qt::Key_Escape);
        break;
    case Way::CloseBox:
        window->close();
        break;
    }
}

void ShowerwalkShutdownTest::CloseOver(QDialog* box, Way way, bool rejectedEntry)
{
    QVERIFY(box->isVisible());
    if (way == Way::CloseBox) {
        Close(way);
        QCOMPARE(m_open->ModalResult(), IDCANCEL);
        QVERIFY(!m_open->IsRunning());
        QVERIFY(!m_open->m_sim.IsRunning());
        QVERIFY2(box->isVisible(), "the box went with the dialog before it was answered");
        ++m_closedUnderABox;
        QTest::keyClick(box, Qt::Key_Return);
        return;
    }

    Close(way);
    QCOMPARE(m_open->ModalResult(), -1);
    QVERIFY(m_open->IsRunning());
    QVERIFY(m_open->m_sim.IsRunning());
    ++m_blockedUnderABox;

    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(!box->isVisible());
    if (rejectedEntry && way == Way::Ok)
        TypeSpeed(QStringLiteral("2")); // OK validates: the rejected text would keep the dialog open
    Close(way);
    QCOMPARE(m_open->ModalResult(), way == Way::Ok ? IDOK : IDCANCEL);
    QVERIFY(!m_open->IsRunning());
    QVERIFY(!m_open->m_sim.IsRunning());
}

QTEST_MAIN(ShowerwalkShutdownTest)
#include "ShowerwalkShutdownTest.moc"
