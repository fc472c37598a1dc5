// Thousands of random actions on the main dialog while both workers run, the way a
// restless person would take them: the sliders dragged, clicked, keyed and wheeled; walks
// at every kind of typed speed (junk, non-finite, huge, negative, zero, a number with
// words after it) started, restarted mid-way and left to finish; the number message and
// the About box answered every way they can be; the focus moved about; the results chart
// opened by Ctrl+G and closed, tiny sweeps run in the sweep window and left to finish,
// cancelled or closed mid-way, the result list copied; then the dialog is closed. The actions come from a generator with a fixed seed, printed, so that a
// failing run replays exactly the same actions (SHOWERWALK_SOAK_SEED picks another seed,
// SHOWERWALK_SOAK_ACTIONS another length).
//
// What must hold throughout: the dialog stays open with both workers running; the
// sliders, their boxes and the rain agree; every typed speed is read as the C library
// reads it; every line in the result list is well formed, belongs to a walk that could
// have finished, and the lines come in the order the walks were started, none missing of
// the walks the soak waited for; the chart holds a point for every line, and the sweeps
// only whole crossings in order; the process's resident memory stays flat once warmed up.
// The sanitizer build adds that nothing is leaked, overrun or used after its end.
#include "MainDialogDriver.h"
#include "platform/ui/TestProbe.h"
#include "ModalAnswer.h"
#include "tests/support/Watchdog.h"
#include "ui/CResultsChartWnd.h"
#include "ui/CSweepWnd.h"
#include "ui/ChartView.h"
#include "ui/ResultsChart.h"
#include "ui/SweepsFile.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QRadioButton>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QRegularExpression>
#include <QWheelEvent>
#include <QWindow>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kDefaultSeed = 0x5EED2024;
constexpr int kDefaultActions = 5000;
// How long to wait for what the workers and the window system do (a line, a box, a menu).
// Generous: a loaded machine running suites side by side can hold a worker up for seconds.
constexpr int kPatienceMs = 30000;
// A walk at least this fast (m/s) crosses the 10.42 m in about half a second, so the soak
// can afford to wait for its line.
constexpr double kFastSpeed = 20.0;
// Growth of the resident set allowed between the end of the first quarter of the actions
// and the end, in megabytes: room for the result list's lines and the allocator's slack.
// It catches what grows with every action (a frame, a window, a box kept); leaks of a few
// bytes each stay under it, and the sanitizer build's leak check is there for those.
constexpr double kResidentGrowthBoundMb = 20.0;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

const QString kNumberMessage = QStringLiteral("숫자를 입력하십시오.");
const QString kAboutCaption = QStringLiteral("Showerwalk 정보");

double ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    long long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::string Printf(const char* format, double value)
{
    const int size = std::snprintf(nullptr, 0, format, value);
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, value);
    text.resize(static_cast<std::size_t>(size));
    return text;
}

// What a person may type into the person-speed box, and what the box then holds for a
// walk: nothing when the text does not begin with a finite number.
struct TypedSpeed {
    QString text;
    std::optional<double> reads;
};

const std::vector<TypedSpeed>& UnusualSpeeds()
{
    static const std::vector<TypedSpeed> speeds = {
        {"abc", std::nullopt},
        {"nan", std::nullopt},
        {"NaN", std::nullopt},
        {"-nan", std::nullopt},
        {"inf", std::nullopt},
        {"-inf", std::nullopt},
        {"Infinity", std::nullopt},
        {"1e999", std::nullopt},
        {"-1e999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"m/s 3", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"e5", std::nullopt},
        {"--1", std::nullopt},
        {"  3 m/s", 3.0},
        {"1e300", 1e300}, // crosses in one step
        {"-5", -5.0},      // walks off to the left, never arrives
        {"-0.5", -0.5},
        {"0", 0.0},        // stands still outside the field
        {"-0", -0.0},
        {"1e-400", 0.0},   // too small for a double
        {"2,5", 2.0},
        {"0x1p6", 64.0},
        {"120abc", 120.0},
        {"+250", 250.0},
        {"1E2", 100.0},
        {"7.", 7.0},
        {".5e3", 500.0},
        // The box hands on its first 399 characters only.
        {QString(398, u' ') + QStringLiteral("42"), 4.0},
    };
    return speeds;
}

// A walk the soak started, in the order it started them.
struct Walk {
    std::string speed;     // as the result line writes it, "%.1lf"
    bool canArrive;        // only a positive speed ever reaches the right edge
    bool waitedFor = false;// the soak waited for its line before acting again
    qsizetype line = -1;   // the result list's row of a walk waited for
    bool gaveLine = false; // a row of the result list is this walk's
};

enum class Action {
    DragSlider,
    ClickBesideHandle,
    SliderKey,
    WheelSlider,
    TypeAndSimulate,
    SimulateAgain,
    MoveFocus,
    ClickListOrView,
    AboutBox,
    Pause,
    ResultsChart,
    Sweep,
    CopyLines,
    RemoveResults,
};
constexpr int kActionKinds = 14;
// How often each action comes, relative to the others, in the order above.
constexpr double kWeights[kActionKinds] = {12, 8, 14, 5, 18, 5, 10, 5, 3, 8, 2, 0.6, 2, 0.8};
const char* const kActionNames[kActionKinds] = {"slider drags", "clicks beside a handle", "slider keys", "wheel turns",
                                                "typed walks", "walks again", "focus moves", "list and view clicks",
                                                "About boxes", "pauses", "results charts", "sweeps", "copies",
                                                "results removed"};

} // namespace

class ShowerwalkSoakTest : public QObject, private test::MainDialogDriver {
    Q_OBJECT

private slots:
    void initTestCase();
    void randomActionsLeaveTheDialogSound();
    void cleanupTestCase();

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(m_random); }
    QSlider* AnySlider() { return Item<QSlider>(Chance(0.5) ? IDC_RAIN_SPEED_SLIDER : IDC_RAIN_AMOUNT_SLIDER); }

    void Do(Action action);
    void DragSlider();
    void ClickBesideHandle();
    void SliderKey();
    void WheelSlider();
    void TypeAndSimulate();
    void PressSimulate();
    void MoveFocus();
    void ClickListOrView();
    void OpenAndAnswerAboutBox();
    void AnswerMessage(QMessageBox* box);
    // The results chart opened by Ctrl+G, then left open or closed; the dialog gets the
    // keyboard back.
    void OpenOrCloseResultsChart();
    // A tiny sweep in the sweep window, of either mode, left to finish, cancelled or
    // closed mid-way.
    void RunSweep();
    void CopyLines();
    // Chosen walks removed from the chart's list by Delete, or all by Shift+Delete.
    void RemoveResults();
    // The sweep window's sweep saved as CSV, PNG or SVG.
    void SaveSweep(CSweepWnd* sweep);
    void GiveTheDialogTheKeyboard();
    // The chart holds one point per line of the result list, and every sweep has only
    // whole, ordered crossings, all of them once it finished.
    void CheckResultsWindows();

    // The slider moved (expected: where it must be now, if that is known): its box, the
    // dialog's member and the rain agree with it, and the speed box shows the last
    // accepted speed again.
    void CheckSliderMoved(QSlider* slider, std::optional<int> expected);
    void CheckDialogCarriesOn();
    qsizetype FindLine(const std::string& speed, qsizetype from) const;
    // Notes, for each row that has appeared in the result list since the last call, how
    // many walks had been started by then: a line cannot be from a walk started after it.
    void NoteNewRows();
    void CheckResultLines();
    void Close();

    std::unique_ptr<CShowerwalkDlg> m_dialog;
    std::mt19937 m_random;
    std::vector<Walk> m_walks;
    std::vector<std::size_t> m_walksBeforeRow; // for each row, the walks started when it was first seen
    double m_lastAccepted = 1.1;         // m/s; the box's initial value
    std::optional<double> m_boxReads = 1.1; // what a Simulate would read from the box now
    bool m_rainSpeedSet = false;         // the speed slider has sent a move
    int m_done[kActionKinds] = {};
    int m_numberMessages = 0;
    std::size_t m_removedWalks = 0; // walks removed from the chart's list, whose lines stay
    int m_saves = 0;
    int m_clears = 0;                   // kept sweeps forgotten
    std::size_t m_sweepsBeforeClear = 0; // the session's sweeps when they last were
    QString SweepsPath() const { return m_scratch.filePath(QStringLiteral("sweeps.txt")); }
    QTemporaryDir m_scratch;
    int m_walksWaitedFor = 0;
};

void ShowerwalkSoakTest::initTestCase()
{
    test::RunAsOnAGermanDesktop();
    m_dialog = std::make_unique<CShowerwalkDlg>();
    Drive(m_dialog.get());
    // The finished sweeps kept as the program keeps them, in the soak's scratch folder.
    QVERIFY(m_dialog->m_results.KeepSweepsIn(std::make_unique<SweepsFile>(SweepsPath())).isEmpty());
    QVERIFY(m_dialog->Create(IDD_MAIN));
    QVERIFY(QTest::qWaitForWindowActive(Window(), kPatienceMs));
}

void ShowerwalkSoakTest::cleanupTestCase()
{
    m_dialog.reset();
}

void ShowerwalkSoakTest::randomActionsLeaveTheDialogSound()
{
    const Watchdog watchdog("the UI soak", std::chrono::minutes(4));
    bool ok = false;
    std::uint32_t seed = qEnvironmentVariable("SHOWERWALK_SOAK_SEED").toUInt(&ok, 0);
    if (!ok)
        seed = kDefaultSeed;
    int actions = qEnvironmentVariableIntValue("SHOWERWALK_SOAK_ACTIONS", &ok);
    if (!ok || actions < 4)
        actions = kDefaultActions;
    m_random.seed(seed);
    qInfo("soak: seed 0x%08X, %d actions", seed, actions);

    QElapsedTimer clock;
    clock.start();
    std::discrete_distribution<int> kinds(std::begin(kWeights), std::end(kWeights));
    double residentAfterWarmUp = 0.0;
    for (int i = 0; i < actions; ++i) {
        const auto action = static_cast<Action>(kinds(m_random));
        Do(action);
        if (QTest::currentTestFailed()) {
            qWarning("soak: action %d of %d (%s) failed; seed 0x%08X", i + 1, actions,
                     kActionNames[static_cast<int>(action)], seed);
            return;
        }
        ++m_done[static_cast<int>(action)];
        QCoreApplication::processEvents(); // the lines and repaints the workers posted
        NoteNewRows();
        CheckDialogCarriesOn();
        if (QTest::currentTestFailed()) {
            qWarning("soak: after action %d of %d (%s); seed 0x%08X", i + 1, actions,
                     kActionNames[static_cast<int>(action)], seed);
            return;
        }
        if (i + 1 == actions / 4)
            residentAfterWarmUp = ResidentMegabytes();
    }
    const double residentAtEnd = ResidentMegabytes();

    Close();
    if (QTest::currentTestFailed())
        return;
    CheckResultLines();

    QString done;
    for (int k = 0; k < kActionKinds; ++k)
        done += QStringLiteral("%1 %2%3").arg(m_done[k]).arg(QString::fromLatin1(kActionNames[k]))
                    .arg(k + 1 < kActionKinds ? QStringLiteral(", ") : QString());
    qInfo("soak: %d actions in %.1f s: %s", actions, static_cast<double>(clock.elapsed()) / 1000.0, qPrintable(done));
    const auto count = [this](auto&& which) { return std::count_if(m_walks.begin(), m_walks.end(), which); };
    qInfo("soak: %zu walks started: %d waited for, %lld finished with a line, %lld at a speed that never arrives, "
          "%lld restarted before they arrived (or their line replaced by the next arrival's)",
          m_walks.size(), m_walksWaitedFor, static_cast<long long>(count([](const Walk& w) { return w.gaveLine; })),
          static_cast<long long>(count([](const Walk& w) { return !w.canArrive; })),
          static_cast<long long>(count([](const Walk& w) { return w.canArrive && !w.gaveLine; })));
    qInfo("soak: %lld lines checked, %d number messages answered, %zu walks removed, %d sweeps saved, "
          "kept sweeps cleared %d times",
          static_cast<long long>(Lines().size()), m_numberMessages, m_removedWalks, m_saves, m_clears);
    const double growth = residentAtEnd - residentAfterWarmUp;
    qInfo("soak: resident memory %.1f MB after the first quarter, %.1f MB at the end: growth %.1f MB%s",
          residentAfterWarmUp, residentAtEnd, growth,
          kAddressSanitizer ? " (not bounded: the address sanitizer's quarantine grows on purpose)" : "");
    if (!kAddressSanitizer)
        QVERIFY2(growth < kResidentGrowthBoundMb, qPrintable(QStringLiteral("resident memory grew by %1 MB").arg(growth)));
}

void ShowerwalkSoakTest::Do(Action action)
{
    switch (action) {
    case Action::DragSlider:
        return DragSlider();
    case Action::ClickBesideHandle:
        return ClickBesideHandle();
    case Action::SliderKey:
        return SliderKey();
    case Action::WheelSlider:
        return WheelSlider();
    case Action::TypeAndSimulate:
        return TypeAndSimulate();
    case Action::SimulateAgain:
        return PressSimulate();
    case Action::MoveFocus:
        return MoveFocus();
    case Action::ClickListOrView:
        return ClickListOrView();
    case Action::AboutBox:
        return OpenAndAnswerAboutBox();
    case Action::Pause:
        QTest::qWait(Pick(1, 30));
        return;
    case Action::ResultsChart:
        return OpenOrCloseResultsChart();
    case Action::Sweep:
        return RunSweep();
    case Action::CopyLines:
        return CopyLines();
    case Action::RemoveResults:
        return RemoveResults();
    }
}

void ShowerwalkSoakTest::GiveTheDialogTheKeyboard()
{
    Window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Window(), kPatienceMs));
}

void ShowerwalkSoakTest::OpenOrCloseResultsChart()
{
    CResultsChartWnd* chart = m_dialog->ResultsChart();
    if (chart && chart->isVisible() && Chance(0.5)) {
        if (Chance(0.5))
            QTest::mouseClick(chart->findChild<QPushButton*>("close"), Qt::LeftButton);
        else
            QVERIFY(chart->close());
    } else {
        QWidget* focus = probe::Focused() ? probe::Focused() : Window();
        QTest::keyClick(focus, Qt::Key_G, Qt::ControlModifier);
        QVERIFY(m_dialog->ResultsChart());
        QTRY_VERIFY_WITH_TIMEOUT(m_dialog->ResultsChart()->isVisible(), kPatienceMs);
    }
    CheckResultsWindows();
    GiveTheDialogTheKeyboard();
}

void ShowerwalkSoakTest::RunSweep()
{
    // Opened by its own keys in the dialog, or from the chart's button.
    QWidget* focus = probe::Focused() ? probe::Focused() : Window();
    if (Chance(0.5)) {
        QTest::keyClick(focus, Qt::Key_E, Qt::ControlModifier);
    } else {
        QTest::keyClick(focus, Qt::Key_G, Qt::ControlModifier);
        QVERIFY(m_dialog->ResultsChart());
        QTest::mouseClick(m_dialog->ResultsChart()->findChild<QPushButton*>("openSweep"), Qt::LeftButton);
    }
    CResultsChartWnd* chart = m_dialog->ResultsChart();
    QVERIFY(chart);
    QPointer<CSweepWnd> sweep = chart->SweepWindow();
    QVERIFY(sweep);
    if (!sweep->Running()) {
        // Either mode: two quick crossings on the dialog's field, or two short walks in
        // real rain.
        const bool realRain = Chance(0.3);
        QTest::mouseClick(sweep->findChild<QRadioButton*>(realRain ? "realRainMode" : "pixelMode"), Qt::LeftButton);
        QCOMPARE(sweep->RealRainShown(), realRain);
        const std::initializer_list<std::pair<const char*, const char*>> pixelBoxes = {
            {"speedFrom", "8"}, {"speedTo", "10"}, {"speedStep", "2"}, {"repeats", "1"}};
        const std::initializer_list<std::pair<const char*, const char*>> realRainBoxes = {
            {"waterSpeedFrom", "2"}, {"waterSpeedTo", "4"}, {"waterSpeedStep", "2"}, {"waterRepeats", "1"},
            {"distance", "5"}};
        for (const auto& [box, text] : realRain ? realRainBoxes : pixelBoxes) {
            auto* edit = sweep->findChild<QLineEdit*>(box);
            QTest::mouseClick(edit, Qt::LeftButton);
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, QString::fromLatin1(text));
        }
        QTest::mouseClick(sweep->findChild<QPushButton*>(realRain ? "waterRun" : "run"), Qt::LeftButton);
        QVERIFY(sweep->Running());
    }
    switch (Pick(0, 3)) {
    case 0:
        QTRY_VERIFY_WITH_TIMEOUT(!sweep->Running(), kPatienceMs);
        SaveSweep(sweep);
        break;
    case 1:
        QTest::mouseClick(sweep->findChild<QPushButton*>(sweep->RealRainShown() ? "waterCancel" : "cancel"),
                          Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!sweep->Running(), kPatienceMs);
        SaveSweep(sweep);
        break;
    case 2:
        QVERIFY(sweep->close());
        QTRY_VERIFY_WITH_TIMEOUT(!sweep, kPatienceMs); // it goes once closed
        break;
    default: {
        // As the platform answers a window destroyed from outside: closed as by its close
        // box and deleted, then opened again by its keys, anew.
        sweep->close();
        if (sweep)
            sweep->deleteLater();
        QTRY_VERIFY_WITH_TIMEOUT(!sweep, kPatienceMs);
        GiveTheDialogTheKeyboard();
        QTest::keyClick(probe::Focused() ? probe::Focused() : Window(), Qt::Key_E, Qt::ControlModifier);
        QVERIFY(chart->SweepWindow());
        QTRY_VERIFY_WITH_TIMEOUT(chart->SweepWindow()->isVisible() && !chart->SweepWindow()->Running(), kPatienceMs);
        break;
    }
    }
    CSweepWnd* open = chart->SweepWindow();
    if (open && open->isVisible() && !open->Running() && Chance(0.3)) {
        // Forgotten: none of the kept sweeps comes back from the file.
        QTest::mouseClick(open->findChild<QPushButton*>("forgetKept"), Qt::LeftButton);
        m_sweepsBeforeClear = m_dialog->m_results.Sweeps().size();
        ++m_clears;
    }
    CheckResultsWindows();
    GiveTheDialogTheKeyboard();
}

void ShowerwalkSoakTest::SaveSweep(CSweepWnd* sweep)
{
    // As CSV, PNG or SVG, into the soak's scratch folder, over what an earlier save left.
    static const char* const kNames[] = {"sweep.csv", "sweep.png", "sweep.svg"};
    const QString name = m_scratch.filePath(QString::fromLatin1(kNames[Pick(0, 2)]));
    QVERIFY(sweep->SaveAs(name));
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray start = file.read(32);
    QVERIFY2(name.endsWith(".csv") ? start.startsWith("# showerwalk-sweep")
                                   : name.endsWith(".png") ? start.startsWith("\x89PNG") : start.contains("<?xml"),
             start.constData());
    ++m_saves;
}

void ShowerwalkSoakTest::RemoveResults()
{
    QWidget* focus = probe::Focused() ? probe::Focused() : Window();
    QTest::keyClick(focus, Qt::Key_G, Qt::ControlModifier);
    CResultsChartWnd* chart = m_dialog->ResultsChart();
    QVERIFY(chart);
    // The click a person gives it first, where a window manager would activate it.
    chart->activateWindow();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget*>(chart), kPatienceMs);
    QListWidget& list = chart->WalkList();
    QCOMPARE(static_cast<std::size_t>(list.count()), m_dialog->m_results.Walks().size());
    // Walks go on arriving meanwhile: each adds a line to the dialog's list too.
    const qsizetype linesBefore = Lines().size();
    const std::size_t before = m_dialog->m_results.Walks().size();
    std::size_t chosen = before;
    if (Chance(0.2)) {
        QTest::keyClick(&list, Qt::Key_Delete, Qt::ShiftModifier);
    } else if (before > 0) {
        list.clearSelection();
        const int first = Pick(0, static_cast<int>(before) - 1);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(first)).center());
        chosen = static_cast<std::size_t>(list.selectedItems().size());
        QTest::keyClick(&list, Qt::Key_Delete);
    } else {
        chosen = 0;
    }
    const auto arrived = static_cast<std::size_t>(Lines().size() - linesBefore);
    QCOMPARE(static_cast<std::size_t>(list.count()) + chosen, before + arrived);
    m_removedWalks += chosen;
    CheckResultsWindows();
    GiveTheDialogTheKeyboard();
}

void ShowerwalkSoakTest::CopyLines()
{
    auto* list = Item<QListWidget>(IDC_RESULT_LIST);
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = Lines();
    const int row = list->selectedItems().isEmpty() ? -1 : list->row(list->selectedItems().front());
    const QString expected = lines.isEmpty() ? QString() : (row >= 0 ? lines[row] : lines.join(u'\n')) + u'\n';
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
}

void ShowerwalkSoakTest::CheckResultsWindows()
{
    QCoreApplication::processEvents(); // the lines and crossings the workers posted
    NoteNewRows();
    const ResultsStore& results = m_dialog->m_results;
    // Every line's walk, less those removed from the chart's list.
    QCOMPARE(static_cast<qsizetype>(results.Walks().size() + m_removedWalks), Lines().size());
    if (CResultsChartWnd* chart = m_dialog->ResultsChart()) {
        std::size_t points = 0;
        for (const plot::ChartSeries& series : chart->Chart().Chart().series)
            points += series.points.size();
        // Every walk is a point but the strays the chart says it leaves off; all are listed.
        QCOMPARE(points + WalksOffTheChart(results.Walks()), results.Walks().size());
        QCOMPARE(static_cast<std::size_t>(chart->WalkList().count()), results.Walks().size());
    }
    // The file holds every sweep that finished since the last clearing, and reads back.
    std::size_t kept = 0;
    for (std::size_t i = m_sweepsBeforeClear; i < results.Sweeps().size(); ++i)
        kept += results.Sweeps()[i].finished ? 1 : 0;
    SweepsFile file(SweepsPath());
    const SweepsFile::Loaded loaded = file.Load();
    QVERIFY2(loaded.problem.isEmpty(), qPrintable(loaded.problem));
    QCOMPARE(loaded.sweeps.size(), kept);
    for (const SweepRecord& sweep : results.Sweeps()) {
        const std::size_t total = experiment::CrossingCount(sweep.plan);
        QVERIFY(sweep.crossings.size() <= total);
        if (sweep.finished)
            QCOMPARE(sweep.crossings.size(), total);
        for (std::size_t i = 1; i < sweep.crossings.size(); ++i)
            QVERIFY(sweep.crossings[i - 1].index < sweep.crossings[i].index);
    }
}

void ShowerwalkSoakTest::DragSlider()
{
    QSlider* slider = AnySlider();
    // Anywhere along the groove, and past either end of it.
    const auto anywhere = [&] { return Pick(-20, slider->width() + 20); };
    std::vector<int> path(static_cast<std::size_t>(Pick(1, 3)));
    std::generate(path.begin(), path.end(), anywhere);
    test::DragHandle(slider, path);
    CheckSliderMoved(slider, std::nullopt);
}

void ShowerwalkSoakTest::ClickBesideHandle()
{
    QSlider* slider = AnySlider();
    const int before = slider->value();
    // Near either end: a page (one position) towards the click, unless the handle is there.
    const bool right = Chance(0.5);
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(right ? slider->width() - 2 : 2, slider->height() / 2));
    CheckSliderMoved(slider, std::clamp(before + (right ? 1 : -1), 1, 10));
}

void ShowerwalkSoakTest::SliderKey()
{
    struct Key {
        Qt::Key key;
        int step; // positions; the page is one position on a range of ten
    };
    static const Key keys[] = {{Qt::Key_Left, -1},     {Qt::Key_Up, -1},   {Qt::Key_PageUp, -1},
                               {Qt::Key_Right, 1},     {Qt::Key_Down, 1},  {Qt::Key_PageDown, 1},
                               {Qt::Key_Home, -100},   {Qt::Key_End, 100}};
    QSlider* slider = AnySlider();
    const Key& key = keys[Pick(0, static_cast<int>(std::size(keys)) - 1)];
    const int before = slider->value();
    slider->setFocus(Qt::TabFocusReason);
    QTest::keyClick(slider, key.key);
    CheckSliderMoved(slider, std::clamp(before + key.step, 1, 10));
}

void ShowerwalkSoakTest::WheelSlider()
{
    QSlider* slider = AnySlider();
    const QPoint middle(slider->width() / 2, slider->height() / 2);
    const int delta = Chance(0.5) ? 120 : -120;
    QWheelEvent wheel(middle, slider->mapToGlobal(middle), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(slider, &wheel);
    CheckSliderMoved(slider, std::nullopt);
}

void ShowerwalkSoakTest::CheckSliderMoved(QSlider* slider, std::optional<int> expected)
{
    const int position = slider->value();
    QVERIFY2(position >= 1 && position <= 10, qPrintable(QString::number(position)));
    if (expected)
        QCOMPARE(position, *expected);
    const bool speedSlider = slider == Item<QSlider>(IDC_RAIN_SPEED_SLIDER);
    m_rainSpeedSet = m_rainSpeedSet || speedSlider;
    for (const int id : {IDC_RAIN_SPEED_SLIDER, IDC_RAIN_AMOUNT_SLIDER}) {
        const bool speed = id == IDC_RAIN_SPEED_SLIDER;
        const int at = Item<QSlider>(id)->value();
        QCOMPARE(Item<QLineEdit>(speed ? IDC_RAIN_SPEED_EDIT : IDC_RAIN_AMOUNT_EDIT)->text(), QString::number(at));
        QCOMPARE(speed ? m_dialog->m_rainSpeedPos : m_dialog->m_rainAmountPos, at);
    }
    const RainParams& rain = m_dialog->m_sim.m_params;
    QCOMPARE(static_cast<int>(rain.rainAmount), Item<QSlider>(IDC_RAIN_AMOUNT_SLIDER)->value());
    const double rainSpeed = rain.rainSpeed;
    QCOMPARE(rainSpeed, m_rainSpeedSet ? Item<QSlider>(IDC_RAIN_SPEED_SLIDER)->value() : 4.5);
    // The move wrote every box from the members: whatever was typed into the speed box and
    // not yet used gives way to the last accepted speed.
    QCOMPARE(Item<QLineEdit>(IDC_PERSON_SPEED_EDIT)->text(), QString::fromStdString(Printf("%.15g", m_lastAccepted)));
    m_boxReads = m_lastAccepted;
}

void ShowerwalkSoakTest::TypeAndSimulate()
{
    TypedSpeed typed;
    const int kind = Pick(0, 99);
    if (kind < 35) {
        const auto& unusual = UnusualSpeeds();
        typed = unusual[static_cast<std::size_t>(Pick(0, static_cast<int>(unusual.size()) - 1))];
    } else {
        // Tenths of a metre per second: fast enough to wait for, or slow enough to be
        // restarted mid-way.
        const int tenths = kind < 75 ? Pick(200, 9000) : Pick(5, 99);
        const std::string text = Printf("%.1f", tenths / 10.0);
        typed = {QString::fromStdString(text), std::strtod(text.c_str(), nullptr)};
    }
    TypeSpeed(typed.text);
    if (QTest::currentTestFailed())
        return;
    m_boxReads = typed.reads;
    PressSimulate();
}

void ShowerwalkSoakTest::AnswerMessage(QMessageBox* box)
{
    switch (Pick(0, 3)) {
    case 0:
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        break;
    case 1:
        QTest::keyClick(box, Qt::Key_Return);
        break;
    case 2:
        QTest::keyClick(box, Qt::Key_Escape);
        break;
    default:
        box->windowHandle()->close(); // its close box
        break;
    }
}

void ShowerwalkSoakTest::PressSimulate()
{
    const std::optional<double> reads = m_boxReads;
    const double expected = reads.value_or(m_lastAccepted);
    QString shown;
    const auto answer = test::ModalAnswer::For<QMessageBox>([&](QMessageBox* box) {
        shown = box->text();
        AnswerMessage(box);
    });
    const qsizetype linesBefore = Lines().size();
    auto* simulate = Item<QPushButton>(IDC_SIMULATE);
    switch (Pick(0, 2)) {
    case 0:
        ClickSimulate();
        break;
    case 1:
        simulate->setFocus(Qt::TabFocusReason);
        QTest::keyClick(simulate, Qt::Key_Space);
        break;
    default:
        simulate->setFocus(Qt::TabFocusReason);
        QTest::keyClick(simulate, Qt::Key_Return);
        break;
    }
    QCOMPARE(answer->Answered(), !reads.has_value());
    if (!reads) {
        ++m_numberMessages;
        QCOMPARE(shown, kNumberMessage);
        auto* edit = Item<QLineEdit>(IDC_PERSON_SPEED_EDIT);
        QCOMPARE(probe::FocusedIn(Window()), static_cast<QWidget*>(edit));
        QCOMPARE(edit->selectedText(), edit->text());
    }
    // A rejected entry leaves the last accepted speed; either way the walk starts at it.
    QVERIFY2(m_dialog->m_personSpeed == expected,
             qPrintable(QStringLiteral("read %1, expected %2").arg(m_dialog->m_personSpeed).arg(expected)));
    QVERIFY2(WalkSpeed() == expected,
             qPrintable(QStringLiteral("walking at %1, expected %2").arg(WalkSpeed()).arg(expected)));
    m_lastAccepted = expected;

    NoteNewRows(); // the rows that came before this walk started (inside the click, say)
    Walk walk{Printf("%.1f", expected), expected > 0.0};
    const bool unique = std::none_of(m_walks.begin(), m_walks.end(), [&](const Walk& w) { return w.speed == walk.speed; });
    m_walks.push_back(walk);
    // A speed no walk before had: its line, when it comes, cannot be another walk's.
    if (!walk.canArrive || expected < kFastSpeed || !unique || !Chance(0.5))
        return;
    QTRY_VERIFY2_WITH_TIMEOUT(FindLine(walk.speed, linesBefore) >= 0,
                              qPrintable(QStringLiteral("no line for the walk at %1 m/s").arg(QString::fromStdString(walk.speed))),
                              kPatienceMs);
    m_walks.back().waitedFor = true;
    m_walks.back().line = FindLine(walk.speed, linesBefore);
    ++m_walksWaitedFor;
}

void ShowerwalkSoakTest::MoveFocus()
{
    QWidget* focus = probe::Focused() ? probe::Focused() : Window();
    // Tab and Backtab anywhere; the arrows only on a push button, where they move the
    // focus within its group (elsewhere they would be a slider's keys).
    if (qobject_cast<QPushButton*>(focus) && Chance(0.5)) {
        static const Qt::Key arrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
        QTest::keyClick(focus, arrows[Pick(0, 3)]);
        return;
    }
    QTest::keyClick(focus, Chance(0.5) ? Qt::Key_Tab : Qt::Key_Backtab);
}

void ShowerwalkSoakTest::ClickListOrView()
{
    QWidget* target = Chance(0.5) ? static_cast<QWidget*>(Item<QListWidget>(IDC_RESULT_LIST)) : probe::WidgetOf(m_dialog->m_view);
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(Pick(1, target->width() - 2), Pick(1, target->height() - 2)));
}

void ShowerwalkSoakTest::OpenAndAnswerAboutBox()
{
    const int linger = Pick(0, 80); // ms with the box open, while the workers go on
    const int how = Pick(0, 3);
    const auto answer = test::ModalAnswer::For<QDialog>(
        [&](QDialog* about) {
            QTest::qWait(linger);
            switch (how) {
            case 0:
                QTest::mouseClick(about->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
                break;
            case 1:
                QTest::keyClick(about, Qt::Key_Return);
                break;
            case 2:
                QTest::keyClick(about, Qt::Key_Escape);
                break;
            default:
                about->windowHandle()->close();
                break;
            }
        },
        [](QDialog* box) { return box->windowTitle() == kAboutCaption; });

    QMenu* menu = nullptr;
    switch (Pick(0, 2)) {
    case 0:
        menu = OpenSystemMenuByMouse();
        QVERIFY(menu);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(SystemMenuEntry(menu, IDM_ABOUTBOX)).center());
        break;
    default: {
        const bool altSpace = Chance(0.5);
        QWidget* focus = probe::Focused() ? probe::Focused() : Window();
        QTest::keyClick(focus, altSpace ? Qt::Key_Space : Qt::Key_Menu, altSpace ? Qt::AltModifier : Qt::NoModifier);
        menu = m_dialog->GetSystemMenu(FALSE)->Menu();
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), kPatienceMs);
        QTest::keyClick(menu, Qt::Key_A); // the entry's mnemonic
        break;
    }
    }
    QTRY_VERIFY_WITH_TIMEOUT(answer->Answered(), kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(probe::ActiveModal() == nullptr, kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(!menu->isVisible(), kPatienceMs);
}

void ShowerwalkSoakTest::CheckDialogCarriesOn()
{
    QCOMPARE(m_dialog->ModalResult(), -1);
    QVERIFY(Window()->isVisible());
    QVERIFY(m_dialog->IsRunning());
    QVERIFY(m_dialog->m_sim.IsRunning());
    QVERIFY(probe::ActiveModal() == nullptr);
}

qsizetype ShowerwalkSoakTest::FindLine(const std::string& speed, qsizetype from) const
{
    const QString prefix = QString::fromStdString(speed) + QStringLiteral(" m/s: ");
    const QStringList lines = Lines();
    for (qsizetype i = from; i < lines.size(); ++i)
        if (lines[i].startsWith(prefix))
            return i;
    return -1;
}

void ShowerwalkSoakTest::NoteNewRows()
{
    const auto rows = static_cast<std::size_t>(Item<QListWidget>(IDC_RESULT_LIST)->count());
    while (m_walksBeforeRow.size() < rows)
        m_walksBeforeRow.push_back(m_walks.size());
}

void ShowerwalkSoakTest::Close()
{
    const int how = Pick(0, 3);
    int expected = IDCANCEL;
    if (how == 0) {
        expected = IDOK;
        if (!m_boxReads) {
            // OK validates first: the number message, and the dialog stays as it was.
            const auto answer = test::ModalAnswer::For<QMessageBox>([this](QMessageBox* box) { AnswerMessage(box); });
            QTest::mouseClick(Item<QPushButton>(IDOK), Qt::LeftButton);
            QVERIFY(answer->Answered());
            CheckDialogCarriesOn();
            TypeSpeed(QStringLiteral("5"));
        }
        QTest::mouseClick(Item<QPushButton>(IDOK), Qt::LeftButton);
    } else if (how == 1) {
        QTest::mouseClick(Item<QPushButton>(IDCANCEL), Qt::LeftButton);
    } else if (how == 2) {
        QTest::keyClick(probe::Focused() ? probe::Focused() : Window(), Qt::Key_Escape);
    } else {
        QVERIFY(Window()->windowHandle()->close() || !Window()->isVisible());
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_dialog->ModalResult(), expected, kPatienceMs);
    QVERIFY(!m_dialog->ResultsChart()); // the results windows went with the dialog's end
    QVERIFY(!m_dialog->IsRunning());
    QVERIFY(!m_dialog->m_sim.IsRunning());
    QVERIFY(!Window()->isVisible());
    QCoreApplication::processEvents(); // the lines posted before the refresh worker stopped
    NoteNewRows();
    static const char* const ways[] = {"OK", "Cancel", "Escape", "the close box"};
    qInfo("soak: closed by %s", ways[how]);
}

void ShowerwalkSoakTest::CheckResultLines()
{
    // Each line is one walk's, of a walk that could arrive, in the order the walks were
    // started, and of a walk started before the line appeared; a walk restarted before it
    // arrived, or whose line the next arrival replaced before the refresh worker took it,
    // leaves none. A walk the soak waited for has its line in the row it was seen in, so no
    // line may come from a walk on the far side of it.
    static const QRegularExpression format(QStringLiteral("^(\\d+\\.\\d) m/s: (\\d+) rain hits, (\\d+\\.\\d) sec$"));
    const QStringList lines = Lines();
    QCOMPARE(m_walksBeforeRow.size(), static_cast<std::size_t>(lines.size()));
    std::size_t next = 0; // the first walk the next line may be from
    for (qsizetype row = 0; row < lines.size(); ++row) {
        const QRegularExpressionMatch match = format.match(lines[row]);
        QVERIFY2(match.hasMatch(), qPrintable(QStringLiteral("row %1: \"%2\"").arg(row).arg(lines[row])));
        const std::string speed = match.captured(1).toStdString();
        const std::size_t started = m_walksBeforeRow[static_cast<std::size_t>(row)];
        std::size_t from = next;
        for (; from < started; ++from) {
            const Walk& walk = m_walks[from];
            if (walk.waitedFor) {
                if (walk.line != row)
                    from = started; // would skip a line that is in its place already
                break;
            }
            if (walk.canArrive && walk.speed == speed)
                break;
        }
        QVERIFY2(from < started,
                 qPrintable(QStringLiteral("row %1, \"%2\": no walk from walk %3 on, of the %4 started before it "
                                           "appeared, could have given it")
                                .arg(row).arg(lines[row]).arg(static_cast<qulonglong>(next)).arg(static_cast<qulonglong>(started))));
        QCOMPARE(m_walks[from].speed, speed);
        m_walks[from].gaveLine = true;
        next = from + 1;
    }
}

QTEST_MAIN(ShowerwalkSoakTest)
#include "ShowerwalkSoakTest.moc"
