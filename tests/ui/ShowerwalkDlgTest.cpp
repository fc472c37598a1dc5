// The program's main dialog, About box and application object, driven through real
// widgets on the offscreen platform while both workers run.
#include "MainDialogDriver.h"
#include "platform/ui/TestProbe.h"
#include "ModalAnswer.h"
#include "tests/support/ThreadCount.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/Icon.h"
#include "res/ShowerwalkResources.h"
#include "res/resource.h"
#include "ui/CShowerwalkApp.h"
#include "ui/CShowerwalkDlg.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>

#include <clocale>
#include <memory>
#include <mutex>

namespace {

// How long to wait for what the workers do (a frame, a walk, a line). Generous: a loaded
// machine running tests side by side can hold a worker up for seconds.
constexpr int kPatienceMs = 30000;

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kGrey = 0xFF808080;
constexpr QRgb kBlack = 0xFF000000;
const QString kNumberMessage = QStringLiteral("숫자를 입력하십시오.");

int Count(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

} // namespace

class ShowerwalkDlgTest : public QObject, private test::MainDialogDriver {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensWithItsInitialState();
    void rainIsGreyOnWhiteAndFalls();
    void personIsBlackDuringAWalk();
    void resultLinesArriveInOrderOfCompletion();
    void restartingAWalkGivesOneLine();
    void rejectedSpeedShowsTheNumberMessage_data();
    void rejectedSpeedShowsTheNumberMessage();
    void numberAtTheStartCounts_data();
    void numberAtTheStartCounts();
    void slidersMoveTheRain_data();
    void slidersMoveTheRain();
    void enterAtOpenStartsAWalk();
    void enterInTheSpeedBoxActsAsOk();
    void endingTheDialogStopsBothWorkers_data();
    void endingTheDialogStopsBothWorkers();
    void okWithARejectedSpeedKeepsTheDialogAlive();
    void cancelDoesNotValidate();
    void aboutBoxOpensFromTheSystemMenu_data();
    void aboutBoxOpensFromTheSystemMenu();
    void minimisedDialogPaintsItsIcon();
    void applicationRunsTheDialogModallyAndEnds();
    void versionIsTheProjects();
    void qtsOwnTextsAreKorean();
    void modalBoxesKeepTheKeyboard_data();
    void modalBoxesKeepTheKeyboard();
    void windowDestroyedFromOutsideEndsTheProgram();

private:
    std::unique_ptr<CShowerwalkDlg> m_dialog;
};

void ShowerwalkDlgTest::initTestCase()
{
    test::RunAsOnAGermanDesktop();
    // As the platform's main does for the program's language.
    QVERIFY(platform::ui::LoadQtTranslations(ShowerwalkResources().language));
}

void ShowerwalkDlgTest::init()
{
    m_dialog = std::make_unique<CShowerwalkDlg>();
    Drive(m_dialog.get());
    QVERIFY(m_dialog->Create(IDD_MAIN));
    QVERIFY(QTest::qWaitForWindowActive(Window()));
}

void ShowerwalkDlgTest::cleanup()
{
    m_dialog.reset();
}

void ShowerwalkDlgTest::opensWithItsInitialState()
{
    QCOMPARE(Item<QLineEdit>(IDC_RAIN_SPEED_EDIT)->text(), QStringLiteral("4"));
    QCOMPARE(Item<QLineEdit>(IDC_RAIN_AMOUNT_EDIT)->text(), QStringLiteral("5"));
    QCOMPARE(Item<QLineEdit>(IDC_PERSON_SPEED_EDIT)->text(), QStringLiteral("1.1"));
    for (const auto& [id, position] : {std::pair{IDC_RAIN_SPEED_SLIDER, 4}, std::pair{IDC_RAIN_AMOUNT_SLIDER, 5}}) {
        auto* slider = Item<QSlider>(id);
        QCOMPARE(slider->value(), position);
        QCOMPARE(slider->minimum(), 1);
        QCOMPARE(slider->maximum(), 10);
    }
    // Setting the slider positions sent no scroll message: the rain keeps its defaults.
    QCOMPARE(static_cast<double>(m_dialog->m_sim.m_params.rainSpeed), 4.5);
    QCOMPARE(static_cast<int>(m_dialog->m_sim.m_params.rainAmount), 5);

    QCOMPARE(probe::Focused(), Item<QPushButton>(IDC_SIMULATE));
    const QRect screen = Window()->screen()->availableGeometry();
    QTRY_VERIFY2((Window()->frameGeometry().center() - screen.center()).manhattanLength() <= 2,
             qPrintable(QStringLiteral("window %1,%2 %3x%4 on a screen of %5x%6")
                            .arg(Window()->frameGeometry().x()).arg(Window()->frameGeometry().y()).arg(Window()->frameGeometry().width())
                            .arg(Window()->frameGeometry().height()).arg(screen.x()).arg(screen.y())));

    // The view covers the client area less the bottom 100 pixels, and the simulation
    // works at exactly its size.
    QWidget* view = probe::WidgetOf(m_dialog->m_view);
    QCOMPARE(probe::ParentOf(view), Window());
    QCOMPARE(m_dialog->m_view->GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
    QCOMPARE(view->geometry(), QRect(0, 0, Window()->width(), Window()->height() - 100));
    QCOMPARE(m_dialog->m_sim.m_width, view->width());
    QCOMPARE(m_dialog->m_sim.m_height, view->height());
    QCOMPARE(m_dialog->m_view->m_sim, &m_dialog->m_sim);
    QVERIFY(m_dialog->IsRunning());
    QVERIFY(m_dialog->m_sim.IsRunning());

    QVERIFY(!Window()->windowIcon().isNull());
    QCOMPARE(Window()->windowIcon().availableSizes().size(), 3);
    QCOMPARE(m_dialog->SendMessage(WM_QUERYDRAGICON), reinterpret_cast<LRESULT>(AfxLoadIcon(IDR_MAINFRAME)));

    // The system menu's stand-in shows the icon at the top-left, above the view.
    auto* standIn = Window()->findChild<QToolButton*>("systemMenuButton");
    QVERIFY(standIn);
    QVERIFY(!standIn->icon().isNull());
    // Its tooltip names what reaches the menu everywhere; window managers keep Alt+Space.
    QVERIFY2(standIn->toolTip().contains(QStringLiteral("메뉴 키")) && !standIn->toolTip().contains(QStringLiteral("Alt")),
             qPrintable(standIn->toolTip()));
    QCOMPARE(Window()->childAt(standIn->geometry().center()), static_cast<QWidget*>(standIn));

    CMenu* menu = m_dialog->GetSystemMenu(FALSE);
    QVERIFY(menu);
    QCOMPARE(menu->GetMenuItemCount(), 6);
    QCOMPARE(menu->GetMenuItemID(0), SC_CLOSE);
    QCOMPARE(menu->GetMenuItemID(1), 0u);
    QCOMPARE(menu->GetMenuItemID(2), static_cast<UINT>(IDM_ABOUTBOX));
    QCOMPARE(QString::fromStdString(menu->GetMenuString(2)), QStringLiteral("Showerwalk 정보(&A)..."));
    QCOMPARE(menu->GetMenuItemID(3), static_cast<UINT>(IDM_RESULTS_CHART));
    // Each window beside the dialog with the keys that open it, shown at the entry's end.
    QCOMPARE(QString::fromStdString(menu->GetMenuString(3)), QStringLiteral("결과 그래프(&G)...\tCtrl+G"));
    QCOMPARE(menu->GetMenuItemID(4), static_cast<UINT>(IDM_SWEEP_WINDOW));
    QCOMPARE(QString::fromStdString(menu->GetMenuString(4)), QStringLiteral("자동 비교(&E)...\tCtrl+E"));
    QCOMPARE(menu->GetMenuItemID(5), static_cast<UINT>(IDM_HELP));
    const QList<QAction*> entries = menu->Menu()->actions();
    QCOMPARE(entries.at(3)->text(), QStringLiteral("결과 그래프(&G)..."));
    QCOMPARE(entries.at(3)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G)); // what the menu draws on the right
    QCOMPARE(entries.at(4)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
}

void ShowerwalkDlgTest::rainIsGreyOnWhiteAndFalls()
{
    QImage first;
    QTRY_VERIFY_WITH_TIMEOUT((first = ViewImage(), Count(first, kGrey) > 0), kPatienceMs);
    const qsizetype pixels = qsizetype(first.width()) * first.height();
    // Nothing but rain and background while no one walks; about 5 % of the field is rain.
    QCOMPARE(Count(first, kGrey) + Count(first, kWhite), pixels);
    QVERIFY(Count(first, kGrey) > pixels / 100);
    QVERIFY(Count(first, kGrey) < pixels / 10);
    QTRY_VERIFY_WITH_TIMEOUT(ViewImage() != first, kPatienceMs);
}

void ShowerwalkDlgTest::personIsBlackDuringAWalk()
{
    StartWalk(QStringLiteral("1.1"));
    // Until its first step the simulation's frame is all black, so only a frame that
    // shows rain too shows the person.
    QImage image;
    QTRY_VERIFY_WITH_TIMEOUT((image = ViewImage(), Count(image, kGrey) > 0 && Count(image, kBlack) > 0),
                             kPatienceMs);
    QRect body;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == kBlack)
                body |= QRect(x, y, 1, 1);
    const RainParams& params = m_dialog->m_sim.m_params;
    QCOMPARE(body.bottom(), image.height() - 1);
    QCOMPARE(body.height(), params.personHeightPx);
    QVERIFY(body.width() <= params.personWidthPx);
    QCOMPARE(Count(image.copy(body), kBlack), body.width() * body.height()); // no rain shows on the body
}

void ShowerwalkDlgTest::resultLinesArriveInOrderOfCompletion()
{
    const QStringList speeds = {"100", "60", "80"};
    for (qsizetype i = 0; i < speeds.size(); ++i) {
        StartWalk(speeds[i]);
        QTRY_COMPARE_WITH_TIMEOUT(Lines().size(), i + 1, kPatienceMs);
    }
    const QRegularExpression format(QStringLiteral("^(\\d+\\.\\d) m/s: \\d+ rain hits, \\d+\\.\\d sec$"));
    const QStringList lines = Lines();
    const QStringList expected = {"100.0", "60.0", "80.0"};
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch match = format.match(lines[i]);
        QVERIFY2(match.hasMatch(), qPrintable(lines[i]));
        QCOMPARE(match.captured(1), expected[i]);
    }
}

void ShowerwalkDlgTest::restartingAWalkGivesOneLine()
{
    StartWalk(QStringLiteral("1.1"));
    StartWalk(QStringLiteral("100"));
    QTRY_COMPARE_WITH_TIMEOUT(Lines().size(), 1, kPatienceMs);
    QTest::qWait(300); // many refresh cycles: the interrupted walk adds nothing
    QCOMPARE(Lines().size(), 1);
    QVERIFY(Lines().first().startsWith(QStringLiteral("100.0 m/s: ")));
}

void ShowerwalkDlgTest::rejectedSpeedShowsTheNumberMessage_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("letters") << "abc";
    QTest::newRow("empty") << "";
    QTest::newRow("unit first") << "m/s 3";
    QTest::newRow("nan") << "nan";
    QTest::newRow("infinity") << "inf";
    QTest::newRow("overflow") << "1e999";
}

void ShowerwalkDlgTest::rejectedSpeedShowsTheNumberMessage()
{
    QFETCH(QString, text);
    TypeSpeed(text);
    QString shown;
    const auto answered = test::ModalAnswer::For<QMessageBox>([&shown](QMessageBox* box) {
        shown = box->text();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    ClickSimulate();
    QVERIFY(answered->Answered());
    QCOMPARE(shown, kNumberMessage);

    auto* edit = Item<QLineEdit>(IDC_PERSON_SPEED_EDIT);
    QCOMPARE(probe::FocusedIn(Window()), static_cast<QWidget*>(edit));
    QCOMPARE(edit->text(), text);
    QCOMPARE(edit->selectedText(), text);
    // The walk started anyway, at the last accepted speed.
    QCOMPARE(m_dialog->m_personSpeed, 1.1);
    QVERIFY(Walking());
    QCOMPARE(WalkSpeed(), 1.1);
}

void ShowerwalkDlgTest::numberAtTheStartCounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("speed");
    QTest::addColumn<QByteArray>("numericLocale"); // empty: as the program runs
    QTest::newRow("unit after the number") << "2.5 m/s" << 2.5 << QByteArray();
    QTest::newRow("leading blanks") << "   3" << 3.0 << QByteArray();
    QTest::newRow("exponent") << "1e1" << 10.0 << QByteArray();
    QTest::newRow("letters after the number") << "4.75abc" << 4.75 << QByteArray();
    QTest::newRow("comma ends the number") << "2,5" << 2.0 << QByteArray();
    // Even a C library that reads decimal commas does not change what the box reads.
    QTest::newRow("point under de_DE numerics") << "2.5 m/s" << 2.5 << QByteArray("de_DE.UTF-8");
    QTest::newRow("comma under de_DE numerics") << "2,5" << 2.0 << QByteArray("de_DE.UTF-8");
}

void ShowerwalkDlgTest::numberAtTheStartCounts()
{
    QFETCH(QString, text);
    QFETCH(double, speed);
    QFETCH(QByteArray, numericLocale);
    if (!numericLocale.isEmpty() && !std::setlocale(LC_NUMERIC, numericLocale.constData()))
        QSKIP("this C locale is not installed here");
    auto restore = qScopeGuard([] { platform::ui::UseCNumericConventions(); });
    TypeSpeed(text);
    const auto answered = test::ModalAnswer::For<QMessageBox>(
        [](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton); });
    ClickSimulate();
    QVERIFY(!answered->Answered());
    QCOMPARE(m_dialog->m_personSpeed, speed);
    QCOMPARE(WalkSpeed(), speed);
}

void ShowerwalkDlgTest::slidersMoveTheRain_data()
{
    QTest::addColumn<int>("sliderId");
    QTest::addColumn<QString>("move");
    QTest::addColumn<int>("expected"); // -1: wherever the slider went, as long as it moved
    QTest::newRow("speed: right arrow") << IDC_RAIN_SPEED_SLIDER << "Right" << 5;
    QTest::newRow("speed: left arrow") << IDC_RAIN_SPEED_SLIDER << "Left" << 3;
    QTest::newRow("speed: End") << IDC_RAIN_SPEED_SLIDER << "End" << 10;
    QTest::newRow("speed: Home") << IDC_RAIN_SPEED_SLIDER << "Home" << 1;
    QTest::newRow("speed: Page Down") << IDC_RAIN_SPEED_SLIDER << "PageDown" << 5;
    QTest::newRow("speed: click right of the handle") << IDC_RAIN_SPEED_SLIDER << "click right" << 5;
    QTest::newRow("speed: click left of the handle") << IDC_RAIN_SPEED_SLIDER << "click left" << 3;
    QTest::newRow("speed: wheel") << IDC_RAIN_SPEED_SLIDER << "wheel" << -1;
    QTest::newRow("speed: drag to the right end") << IDC_RAIN_SPEED_SLIDER << "drag" << 10;
    QTest::newRow("amount: right arrow") << IDC_RAIN_AMOUNT_SLIDER << "Right" << 6;
    QTest::newRow("amount: Home") << IDC_RAIN_AMOUNT_SLIDER << "Home" << 1;
    QTest::newRow("amount: wheel") << IDC_RAIN_AMOUNT_SLIDER << "wheel" << -1;
    QTest::newRow("amount: drag to the right end") << IDC_RAIN_AMOUNT_SLIDER << "drag" << 10;
}

void ShowerwalkDlgTest::slidersMoveTheRain()
{
    QFETCH(int, sliderId);
    QFETCH(QString, move);
    QFETCH(int, expected);
    const bool speedSlider = sliderId == IDC_RAIN_SPEED_SLIDER;
    auto* slider = Item<QSlider>(sliderId);
    const int before = slider->value();
    const QPoint middle(slider->width() / 2, slider->height() / 2);

    if (move == "click right" || move == "click left") {
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(move == "click right" ? slider->width() - 2 : 2, middle.y()));
    } else if (move == "wheel") {
        QWheelEvent wheel(middle, slider->mapToGlobal(middle), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(slider, &wheel);
    } else if (move == "drag") {
        test::DragHandle(slider, {slider->width() / 2 + 5, slider->width() - 1});
    } else {
        static const QMap<QString, Qt::Key> keys = {{"Right", Qt::Key_Right}, {"Left", Qt::Key_Left},
                                                    {"End", Qt::Key_End},     {"Home", Qt::Key_Home},
                                                    {"PageDown", Qt::Key_PageDown}};
        slider->setFocus();
        QTest::keyClick(slider, keys.value(move));
    }

    const int position = slider->value();
    if (expected >= 0)
        QCOMPARE(position, expected);
    else
        QVERIFY(position != before);
    const int boxId = speedSlider ? IDC_RAIN_SPEED_EDIT : IDC_RAIN_AMOUNT_EDIT;
    QCOMPARE(Item<QLineEdit>(boxId)->text(), QString::number(position));
    const RainParams& rain = m_dialog->m_sim.m_params;
    if (speedSlider) {
        QCOMPARE(m_dialog->m_rainSpeedPos, position);
        QCOMPARE(static_cast<double>(rain.rainSpeed), static_cast<double>(position));
        QCOMPARE(static_cast<int>(rain.rainAmount), 5);
    } else {
        QCOMPARE(m_dialog->m_rainAmountPos, position);
        QCOMPARE(static_cast<int>(rain.rainAmount), position);
        QCOMPARE(static_cast<double>(rain.rainSpeed), 4.5); // until the speed slider moves
    }
}

void ShowerwalkDlgTest::enterAtOpenStartsAWalk()
{
    QCOMPARE(probe::Focused(), Item<QPushButton>(IDC_SIMULATE));
    QTest::keyClick(probe::Focused(), Qt::Key_Return);
    QVERIFY(Walking());
    QCOMPARE(WalkSpeed(), 1.1);
    QCOMPARE(m_dialog->ModalResult(), -1);
}

void ShowerwalkDlgTest::enterInTheSpeedBoxActsAsOk()
{
    TypeSpeed(QStringLiteral("3"));
    QTest::keyClick(Item<QLineEdit>(IDC_PERSON_SPEED_EDIT), Qt::Key_Return);
    QCOMPARE(m_dialog->ModalResult(), IDOK);
    QCOMPARE(m_dialog->m_personSpeed, 3.0);
    QVERIFY(!m_dialog->IsRunning());
    QVERIFY(!m_dialog->m_sim.IsRunning());
    QVERIFY(!Window()->isVisible());
}

void ShowerwalkDlgTest::endingTheDialogStopsBothWorkers_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("OK button") << "ok" << IDOK;
    QTest::newRow("Cancel button") << "cancel" << IDCANCEL;
    QTest::newRow("Escape") << "escape" << IDCANCEL;
    QTest::newRow("close box") << "close box" << IDCANCEL;
    QTest::newRow("system menu Close") << "system menu" << IDCANCEL;
}

void ShowerwalkDlgTest::endingTheDialogStopsBothWorkers()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    StartWalk(QStringLiteral("1.1")); // mid-walk: a crossing takes about 9.5 s
    if (how == "ok") {
        QTest::mouseClick(Item<QPushButton>(IDOK), Qt::LeftButton);
    } else if (how == "cancel") {
        QTest::mouseClick(Item<QPushButton>(IDCANCEL), Qt::LeftButton);
    } else if (how == "escape") {
        QTest::keyClick(probe::Focused(), Qt::Key_Escape);
    } else if (how == "close box") {
        QVERIFY(Window()->windowHandle()->close() || !Window()->isVisible());
    } else {
        QMenu* menu = OpenSystemMenuByMouse();
        QVERIFY(menu);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().first()).center());
    }
    QTRY_COMPARE(m_dialog->ModalResult(), result);
    QVERIFY(!m_dialog->IsRunning());
    QVERIFY(!m_dialog->m_sim.IsRunning());
    QVERIFY(!Window()->isVisible());
}

void ShowerwalkDlgTest::okWithARejectedSpeedKeepsTheDialogAlive()
{
    TypeSpeed(QStringLiteral("abc"));
    QString shown;
    const auto answered = test::ModalAnswer::For<QMessageBox>([&shown](QMessageBox* box) {
        shown = box->text();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(Item<QPushButton>(IDOK), Qt::LeftButton);
    QVERIFY(answered->Answered());
    QCOMPARE(shown, kNumberMessage);
    QCOMPARE(m_dialog->ModalResult(), -1);
    QVERIFY(Window()->isVisible());
    QVERIFY(m_dialog->IsRunning());
    QVERIFY(m_dialog->m_sim.IsRunning());
    const QImage frame = ViewImage();
    QTRY_VERIFY_WITH_TIMEOUT(ViewImage() != frame, kPatienceMs);
    StartWalk(QStringLiteral("100"));
    QTRY_COMPARE_WITH_TIMEOUT(Lines().size(), 1, kPatienceMs);
}

void ShowerwalkDlgTest::cancelDoesNotValidate()
{
    TypeSpeed(QStringLiteral("abc"));
    const auto answered = test::ModalAnswer::For<QMessageBox>(
        [](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton); });
    QTest::keyClick(Item<QLineEdit>(IDC_PERSON_SPEED_EDIT), Qt::Key_Escape);
    QCOMPARE(m_dialog->ModalResult(), IDCANCEL);
    QVERIFY(!answered->Answered());
    QVERIFY(!m_dialog->IsRunning());
    QVERIFY(!m_dialog->m_sim.IsRunning());
}

void ShowerwalkDlgTest::aboutBoxOpensFromTheSystemMenu_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("mouse") << "mouse";
    QTest::newRow("Alt+Space") << "alt space";
    QTest::newRow("Menu key") << "menu key";
}

void ShowerwalkDlgTest::aboutBoxOpensFromTheSystemMenu()
{
    QFETCH(QString, how);
    StartWalk(QStringLiteral("20")); // half a second: arrives while the box is open

    struct Seen {
        QString caption;
        QStringList texts;
        bool icon = false;
        bool modalOverDialog = false;
        bool centredOverDialog = false;
        bool lineArrived = false;
        bool rainMoved = false;
    } seen;
    const auto answered = test::ModalAnswer::For<QDialog>(
        [&](QDialog* about) {
            seen.caption = about->windowTitle();
            for (QLabel* label : about->findChildren<QLabel*>()) {
                if (!label->pixmap().isNull())
                    seen.icon = true;
                else
                    seen.texts << label->text();
            }
            seen.modalOverDialog = about->isModal() && probe::ParentOf(about) == Window();
            seen.centredOverDialog = QTest::qWaitFor([&] {
                return (about->frameGeometry().center() - Window()->frameGeometry().center()).manhattanLength() <= 2;
            }, 2000);
            const QImage before = ViewImage();
            seen.rainMoved = QTest::qWaitFor([&] { return ViewImage() != before; }, kPatienceMs);
            seen.lineArrived = QTest::qWaitFor([&] { return Lines().size() == 1; }, kPatienceMs);
            auto* ok = about->findChild<QPushButton*>(QString::number(IDOK));
            QTest::mouseClick(ok, Qt::LeftButton);
        },
        [](QDialog* box) { return box->windowTitle() == QStringLiteral("Showerwalk 정보"); });

    QMenu* menu = nullptr;
    if (how == "mouse") {
        menu = OpenSystemMenuByMouse();
        QVERIFY(menu);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(SystemMenuEntry(menu, IDM_ABOUTBOX)).center());
    } else {
        const bool altSpace = how == "alt space";
        QTest::keyClick(probe::Focused(), altSpace ? Qt::Key_Space : Qt::Key_Menu,
                        altSpace ? Qt::AltModifier : Qt::NoModifier);
        menu = m_dialog->GetSystemMenu(FALSE)->Menu();
        QTRY_VERIFY(menu->isVisible());
        QTest::keyClick(menu, Qt::Key_A); // the entry's mnemonic
    }
    QTRY_VERIFY_WITH_TIMEOUT(answered->Answered(), kPatienceMs);
    QTRY_VERIFY(probe::ActiveModal() == nullptr);

    QCOMPARE(seen.caption, QStringLiteral("Showerwalk 정보"));
    QVERIFY(seen.icon);
    QVERIFY(seen.texts.contains(QStringLiteral("Showerwalk, 버전 1.0")));
    QCOMPARE(seen.texts.size(), 3); // name and version, notice, web address
    QVERIFY(seen.modalOverDialog);
    QVERIFY(seen.centredOverDialog);
    QVERIFY2(seen.rainMoved, "the rain stood still behind the About box");
    QVERIFY2(seen.lineArrived, "the walk did not finish behind the About box");
    QVERIFY(Window()->isVisible());
    QCOMPARE(m_dialog->ModalResult(), -1);
}

void ShowerwalkDlgTest::minimisedDialogPaintsItsIcon()
{
    Window()->setWindowState(Qt::WindowMinimized);
    QImage image(Window()->size(), QImage::Format_RGB32);
    image.fill(Qt::red);
    Window()->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    const QImage icon = platform::ui::IconPicture(m_dialog->m_hIcon, 32).convertToFormat(QImage::Format_RGB32);
    const int x = (image.width() - 32 + 1) / 2;
    const int y = (image.height() - 32 + 1) / 2;
    // The icon lands centred (its paper and its walker where they belong), and the rest is
    // the erased background.
    QCOMPARE(image.pixel(x + 16, y + 16), icon.pixel(16, 16));
    QCOMPARE(image.pixel(x + 20, y + 20), icon.pixel(20, 20));
    QCOMPARE(icon.pixel(20, 20), kBlack);
    QCOMPARE(image.pixel(2, 2), Window()->palette().window().color().rgb());
}

void ShowerwalkDlgTest::applicationRunsTheDialogModallyAndEnds()
{
    m_dialog.reset(); // this test uses the application's own dialog
    QString focusAtOpen;
    const auto answered = test::ModalAnswer::For<QDialog>(
        [&focusAtOpen](QDialog* dialog) {
            if (QWidget* focus = probe::FocusedIn(dialog))
                focusAtOpen = focus->objectName();
            QTest::keyClick(dialog, Qt::Key_Escape);
        },
        [](QDialog* dialog) { return AfxGetMainWnd() && probe::WidgetOf(AfxGetMainWnd()) == dialog; });

    QCOMPARE(theApp.InitInstance(), FALSE);
    QVERIFY(answered->Answered());
    QCOMPARE(focusAtOpen, QString::number(IDC_SIMULATE));
    QCOMPARE(AfxGetMainWnd(), nullptr);
    QCOMPARE(QString::fromStdString(theApp.RegistryKey()), QStringLiteral("로컬 응용 프로그램 마법사에서 생성된 응용 프로그램"));
    QCOMPARE(theApp.m_bResourceSmartUpdate, TRUE);
    init(); // for cleanup and the tests after
}

void ShowerwalkDlgTest::versionIsTheProjects()
{
    QCOMPARE(QString::fromUtf8(ShowerwalkResources().version.data()), QStringLiteral(SHOWERWALK_PROJECT_VERSION));
}

// The edit box's context menu is Qt's own; on a German desktop it would otherwise show in
// German or English.
void ShowerwalkDlgTest::qtsOwnTextsAreKorean()
{
    auto* edit = Item<QLineEdit>(IDC_PERSON_SPEED_EDIT);
    QStringList entries;
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, &reader, [&] {
        auto* menu = qobject_cast<QMenu*>(probe::ActivePopup());
        if (!menu)
            return;
        reader.stop();
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                entries << action->text();
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    reader.start(10);
    // Through the window, as the mouse arrives: the window turns the right click into the
    // context-menu request.
    const QPoint at = edit->mapTo(Window(), QPoint(edit->width() / 2, edit->height() / 2));
    QTest::mouseClick(Window()->windowHandle(), Qt::RightButton, {}, at);
    QTRY_VERIFY(!reader.isActive());

    const QRegularExpression hangul(QStringLiteral("[\\x{AC00}-\\x{D7A3}]"));
    QCOMPARE(entries.size(), 7); // undo, redo, cut, copy, paste, delete, select all
    for (const QString& entry : entries) {
        QVERIFY2(entry.contains(hangul), qPrintable(entries.join(u", ")));
        QVERIFY2(!entry.contains(QRegularExpression(QStringLiteral("Undo|Redo|Cut|Copy|Paste|Delete|Select"))),
                 qPrintable(entry));
    }
    QVERIFY2(entries.contains(QStringLiteral("모두 선택")) || entries.join(u' ').contains(QStringLiteral("선택")),
             qPrintable(entries.join(u", ")));
}

void ShowerwalkDlgTest::modalBoxesKeepTheKeyboard_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    for (const char* box : {"About box", "number message"}) {
        QTest::addRow("%s, Escape", box) << box << int(Qt::Key_Escape) << 0;
        QTest::addRow("%s, Enter", box) << box << int(Qt::Key_Return) << 0;
        QTest::addRow("%s, Alt+F4", box) << box << int(Qt::Key_F4) << int(Qt::AltModifier);
    }
}

// Both of the program's modal boxes open centred over the dialog's whole window and keep
// the keyboard after a click on the dialog behind them; Alt+F4 closes each.
void ShowerwalkDlgTest::modalBoxesKeepTheKeyboard()
{
    QFETCH(QString, box);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    const bool about = box == "About box";
    struct Seen {
        bool centred = false;
        bool keptTheKeyboard = false;
        bool closedByTheKey = false;
    } seen;
    const auto answered = test::ModalAnswer::For<QDialog>(
        [&](QDialog* modal) {
            seen.centred = QTest::qWaitFor([&] {
                return (modal->frameGeometry().center() - Window()->frameGeometry().center()).manhattanLength() <= 2;
            }, 2000);
            // A click on the rain behind the box, which a window manager answers by
            // activating the dialog.
            QTest::mouseClick(Window()->windowHandle(), Qt::LeftButton, {}, QPoint(Window()->width() / 2, 40));
            Window()->activateWindow();
            seen.keptTheKeyboard =
                QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == modal->windowHandle(); }, 2000);
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            seen.closedByTheKey = QTest::qWaitFor([&] { return !modal->isVisible(); }, 2000);
            if (!seen.closedByTheKey)
                modal->done(QDialog::Rejected); // fail rather than hang
        },
        [this](QDialog* modal) { return modal != Window(); });

    if (about) {
        m_dialog->SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    } else {
        TypeSpeed(QStringLiteral("abc"));
        ClickSimulate();
    }
    QVERIFY(answered->Answered());
    QVERIFY2(seen.centred, "the box did not open centred over the dialog");
    QVERIFY2(seen.keptTheKeyboard, "the click behind took the keyboard from the box");
    QVERIFY2(seen.closedByTheKey, "the key did not reach the box");
    QCOMPARE(m_dialog->ModalResult(), -1); // no key went to the dialog behind
    QTRY_COMPARE(QApplication::activeWindow(), Window());
    QVERIFY(m_dialog->IsRunning());
}

// The dialog's window destroyed by anyone else: the program ends as by Cancel, both
// workers stopped, and no thread of it is left.
void ShowerwalkDlgTest::windowDestroyedFromOutsideEndsTheProgram()
{
    m_dialog.reset(); // this test uses the application's own dialog
    const int threadsBefore = ThreadCount();
    struct Seen {
        int result = 0;
        bool refreshStopped = false;
        bool simulationStopped = false;
    } seen;
    const auto answered = test::ModalAnswer::For<QDialog>(
        [&seen](QDialog* window) {
            auto* dialog = static_cast<CShowerwalkDlg*>(AfxGetMainWnd());
            QVERIFY(dialog->IsRunning() && dialog->m_sim.IsRunning());
            delete window;
            seen.result = dialog->ModalResult();
            seen.refreshStopped = !dialog->IsRunning();
            seen.simulationStopped = !dialog->m_sim.IsRunning();
        },
        [](QDialog* dialog) { return AfxGetMainWnd() && probe::WidgetOf(AfxGetMainWnd()) == dialog; });

    QCOMPARE(theApp.InitInstance(), FALSE);
    QVERIFY(answered->Answered());
    QCOMPARE(seen.result, IDCANCEL);
    QVERIFY(seen.refreshStopped);
    QVERIFY(seen.simulationStopped);
    QCOMPARE(AfxGetMainWnd(), nullptr);
    QCOMPARE(ThreadCount(), threadsBefore);
    init(); // for cleanup and the tests after
}

QTEST_MAIN(ShowerwalkDlgTest)
#include "ShowerwalkDlgTest.moc"
