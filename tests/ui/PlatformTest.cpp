// The window framework stand-in on its own, with a test dialog of its own resources:
// templates to widgets, dialog units, data exchange, routing of keys, commands and
// scroll messages, the controls and the view.
#include "ModalAnswer.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CSliderCtrl.h"
#include "platform/ui/CView.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"
#include "platform/ui/TestProbe.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>

#include <memory>
#include <vector>

namespace {

using platform::ui::ControlClass;
using platform::ui::DialogItemTemplate;

constexpr int kTestDialog = 500;
constexpr int kGo = 10, kReal = 11, kCount = 12, kReadOnly = 13, kTrackbar = 14, kList = 15, kSorted = 16,
              kNoTabStop = 17;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

constexpr DialogItemTemplate kItems[] = {
    {.id = kGo, .controlClass = ControlClass::Button, .text = "Go", .x = 5, .y = 5, .cx = 40, .cy = 14,
     .style = kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {.id = kReal, .controlClass = ControlClass::Edit, .x = 50, .y = 5, .cx = 40, .cy = 14,
     .style = kChild | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {.id = kCount, .controlClass = ControlClass::Edit, .x = 95, .y = 5, .cx = 40, .cy = 14,
     .style = kChild | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {.id = kReadOnly, .controlClass = ControlClass::Edit, .x = 140, .y = 5, .cx = 40, .cy = 14,
     .style = kChild | ES_READONLY | WS_BORDER | WS_TABSTOP},
    {.id = -1, .controlClass = ControlClass::Static, .text = "Label &x", .x = 5, .y = 25, .cx = 40, .cy = 8,
     .style = kChild | SS_LEFT | WS_GROUP},
    {.id = kTrackbar, .controlClass = ControlClass::Trackbar, .x = 50, .y = 25, .cx = 100, .cy = 15,
     .style = kChild | TBS_HORZ | TBS_BOTH | TBS_NOTICKS | WS_TABSTOP},
    {.id = kList, .controlClass = ControlClass::ListBox, .x = 5, .y = 45, .cx = 80, .cy = 40,
     .style = kChild | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {.id = kSorted, .controlClass = ControlClass::ListBox, .x = 90, .y = 45, .cx = 80, .cy = 40,
     .style = kChild | LBS_SORT | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {.id = kNoTabStop, .controlClass = ControlClass::Edit, .x = 5, .y = 90, .cx = 40, .cy = 14,
     .style = kChild | WS_BORDER},
    {.id = IDOK, .controlClass = ControlClass::Button, .text = "OK", .x = 100, .y = 110, .cx = 40, .cy = 14,
     .style = kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {.id = IDCANCEL, .controlClass = ControlClass::Button, .text = "Cancel", .x = 150, .y = 110, .cx = 40, .cy = 14,
     .style = kChild | BS_PUSHBUTTON | WS_TABSTOP},
};

constexpr platform::ui::DialogTemplate kDialogs[] = {
    {.id = kTestDialog, .caption = "Test", .cx = 200, .cy = 130, .fontName = "MS Shell Dlg", .pointSize = 9,
     .style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SHELLFONT, .items = kItems},
};

const platform::ui::ResourceModule kModule{.applicationName = "PlatformTest", .version = "0", .dialogs = kDialogs};

class CTestDlg : public CDialog {
public:
    CTestDlg() : CDialog(kTestDialog) {}

    struct Scroll {
        UINT code;
        CWnd* bar;
        int positionSeen; // GetPos inside the handler
    };

    double m_real = 1.5;
    int m_count = 0;
    CSliderCtrl m_slider;
    CListBox m_list;
    CListBox m_sorted;
    std::vector<Scroll> m_scrolls;
    std::vector<int> m_commands;
    std::vector<UINT> m_sysCommands;

    void OnOK() override
    {
        m_commands.push_back(IDOK);
        CDialog::OnOK();
    }
    void OnCancel() override
    {
        m_commands.push_back(IDCANCEL);
        CDialog::OnCancel();
    }

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, kTrackbar, m_slider);
        DDX_Text(dx, kReal, m_real);
        DDX_Text(dx, kCount, m_count);
        DDX_Control(dx, kList, m_list);
        DDX_Control(dx, kSorted, m_sorted);
    }
    void OnGo() { m_commands.push_back(kGo); }
    void OnHScroll(UINT code, UINT pos, CWnd* bar)
    {
        m_scrolls.push_back({code, bar, m_slider.GetPos()});
        CDialog::OnHScroll(code, pos, bar);
    }
    void OnSysCommand(UINT id, LPARAM lParam)
    {
        m_sysCommands.push_back(id);
        CDialog::OnSysCommand(id, lParam);
    }

    const platform::ui::MessageMap* GetMessageMap() const override
    {
        static const platform::ui::MessageMapEntry entries[] = {
            platform::ui::OnBnClicked<&CTestDlg::OnGo>(kGo),
            platform::ui::OnWmHScroll<&CTestDlg::OnHScroll>(),
            platform::ui::OnWmSysCommand<&CTestDlg::OnSysCommand>(),
        };
        static const platform::ui::MessageMap map{CDialog::GetMessageMap(), entries};
        return &map;
    }
};

// A view that draws nothing itself, so a paint shows only what the platform did.
class CEmptyView : public CView {
public:
    ~CEmptyView() override { ++destroyed; }
    void OnDraw(CDC*) override { ++draws; }
    int draws = 0;
    static inline int destroyed = 0;
};

} // namespace

class PlatformTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void mulDivRoundsHalfAwayFromZero_data();
    void mulDivRoundsHalfAwayFromZero();
    void templateBecomesWidgets();
    void tabVisitsTheTabStopsInTemplateOrder();
    void arrowsMoveWithinTheGroup_data();
    void arrowsMoveWithinTheGroup();
    void dataExchangeReadsAndWrites();
    void dataExchangeStopsAtTheRejectedEntry_data();
    void dataExchangeStopsAtTheRejectedEntry();
    void okValidatesBeforeEnding();
    void keysAndClosingReachTheCommands_data();
    void keysAndClosingReachTheCommands();
    void trackbarReportsEveryMove_data();
    void trackbarReportsEveryMove();
    void listBoxAppendsWithoutScrolling();
    void viewErasesOnlyWhenAsked();
    void systemMenuCommandsArriveAfterTheMenuCloses();
    void systemMenuCloseEndsTheDialog();
    void closedModalBoxHandsTheKeyboardBack_data();
    void closedModalBoxHandsTheKeyboardBack();
    void modalBoxKeepsTheKeyboard_data();
    void modalBoxKeepsTheKeyboard();
    void viewWhoseWindowCannotBeMadeIsReleased();
    void windowDestroyedFromOutsideEndsTheDialogAsByCancel_data();
    void windowDestroyedFromOutsideEndsTheDialogAsByCancel();

private:
    template <class Widget>
    Widget* Item(int id) const
    {
        CWnd* item = m_dialog->GetDlgItem(id);
        return item ? qobject_cast<Widget*>(probe::WidgetOf(item)) : nullptr;
    }
    QWidget* Window() const { return probe::WidgetOf(m_dialog.get()); }

    std::unique_ptr<CTestDlg> m_dialog;
};

void PlatformTest::initTestCase()
{
    platform::ui::SetResourceModule(kModule);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void PlatformTest::init()
{
    m_dialog = std::make_unique<CTestDlg>();
    QVERIFY(m_dialog->Create(kTestDialog));
    QVERIFY(QTest::qWaitForWindowActive(Window()));
}

void PlatformTest::cleanup()
{
    m_dialog.reset();
}

void PlatformTest::mulDivRoundsHalfAwayFromZero_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<int>("expected");
    QTest::newRow("exact") << 343 << 8 << 4 << 686;
    QTest::newRow("half rounds up") << 1 << 3 << 2 << 2;
    QTest::newRow("below half rounds down") << 5 << 5 << 4 << 6;
    QTest::newRow("above half rounds up") << 5 << 7 << 4 << 9;
    QTest::newRow("negative half rounds away") << -1 << 3 << 2 << -2;
    QTest::newRow("negative denominator") << 7 << 1 << -2 << -4;
    QTest::newRow("no overflow in the product") << 2000000000 << 3 << 4 << 1500000000;
    QTest::newRow("zero denominator") << 5 << 1 << 0 << -1;
}

void PlatformTest::mulDivRoundsHalfAwayFromZero()
{
    QFETCH(int, number);
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(int, expected);
    QCOMPARE(platform::ui::MulDiv(number, numerator, denominator), expected);
}

void PlatformTest::templateBecomesWidgets()
{
    // The first tab stop has the focus at open.
    QCOMPARE(probe::FocusedIn(Window()), Item<QWidget>(kGo));
    const QFont font = Window()->font();
    QCOMPARE(font.pointSize(), 9);
    QVERIFY(font.families().contains(QStringLiteral("NanumGothic")));
    const platform::ui::DialogBaseUnits base = platform::ui::BaseUnitsOf(font);
    const QFontMetrics metrics(font);
    QCOMPARE(base.y, metrics.height());
    const double average = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0;
    QVERIFY(std::abs(base.x - average) <= 0.5);

    // Client size and control rectangles: x * baseX / 4, y * baseY / 8, rounded.
    QCOMPARE(Window()->size(), QSize(platform::ui::MulDiv(200, base.x, 4), platform::ui::MulDiv(130, base.y, 8)));
    QCOMPARE(Item<QWidget>(IDCANCEL)->geometry(),
             QRect(platform::ui::MulDiv(150, base.x, 4), platform::ui::MulDiv(110, base.y, 8),
                   platform::ui::MulDiv(40, base.x, 4), platform::ui::MulDiv(14, base.y, 8)));
    QCOMPARE(Window()->windowTitle(), QStringLiteral("Test"));

    QVERIFY(Item<QLineEdit>(kReadOnly)->isReadOnly());
    QVERIFY(!Item<QLineEdit>(kReal)->isReadOnly());
    Item<QWidget>(kReal)->setFocus(); // a push button with the focus is the default meanwhile
    QVERIFY(Item<QPushButton>(IDOK)->isDefault());
    QVERIFY(!Item<QPushButton>(IDCANCEL)->isDefault());
    QVERIFY(!Item<QPushButton>(kGo)->isDefault());
    QCOMPARE(Item<QSlider>(kTrackbar)->tickPosition(), QSlider::NoTicks);
    QCOMPARE(Item<QSlider>(kTrackbar)->orientation(), Qt::Horizontal);
    QCOMPARE(Item<QListWidget>(kList)->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(Window()->findChild<QLabel*>()->text(), QStringLiteral("Label x"));
}

void PlatformTest::tabVisitsTheTabStopsInTemplateOrder()
{
    QStringList visited;
    for (int i = 0; i < 10; ++i) {
        visited << probe::FocusedIn(Window())->objectName();
        QTest::keyClick(probe::FocusedIn(Window()), Qt::Key_Tab);
    }
    // The static and the box without WS_TABSTOP are skipped; after Cancel it wraps.
    QCOMPARE(visited, QStringList({"10", "11", "12", "13", "14", "15", "16", "1", "2", "10"}));
}

void PlatformTest::arrowsMoveWithinTheGroup_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    // Groups: Go and the three boxes; then from the label (WS_GROUP) to the end.
    QTest::newRow("down from Go") << kGo << int(Qt::Key_Down) << kReal;
    QTest::newRow("right from Go") << kGo << int(Qt::Key_Right) << kReal;
    QTest::newRow("up from Go wraps within its group") << kGo << int(Qt::Key_Up) << kReadOnly;
    QTest::newRow("down from OK") << int(IDOK) << int(Qt::Key_Down) << int(IDCANCEL);
    QTest::newRow("left from Cancel") << int(IDCANCEL) << int(Qt::Key_Left) << int(IDOK);
    QTest::newRow("down from Cancel wraps past the label") << int(IDCANCEL) << int(Qt::Key_Down) << kTrackbar;
}

void PlatformTest::arrowsMoveWithinTheGroup()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    Item<QWidget>(from)->setFocus();
    QTest::keyClick(Item<QWidget>(from), static_cast<Qt::Key>(key));
    QCOMPARE(probe::FocusedIn(Window()), Item<QWidget>(to));
    QVERIFY(m_dialog->m_commands.empty());
}

void PlatformTest::dataExchangeReadsAndWrites()
{
    Item<QLineEdit>(kReal)->setText(QStringLiteral(" 2.5 m/s"));
    Item<QLineEdit>(kCount)->setText(QStringLiteral("7 drops"));
    QCOMPARE(m_dialog->UpdateData(TRUE), TRUE);
    QCOMPARE(m_dialog->m_real, 2.5);
    QCOMPARE(m_dialog->m_count, 7);

    m_dialog->m_real = 0.1 + 0.2;
    m_dialog->m_count = -3;
    QCOMPARE(m_dialog->UpdateData(FALSE), TRUE);
    QCOMPARE(Item<QLineEdit>(kReal)->text(), QStringLiteral("0.3"));
    QCOMPARE(Item<QLineEdit>(kCount)->text(), QStringLiteral("-3"));
    // The control members are attached to their very controls.
    QCOMPARE(probe::WidgetOf(m_dialog->m_slider), Item<QWidget>(kTrackbar));
    QCOMPARE(CWnd::FromHandle(m_dialog->m_list.GetSafeHwnd()), &m_dialog->m_list);
}

void PlatformTest::dataExchangeStopsAtTheRejectedEntry_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString real = QStringLiteral("숫자를 입력하십시오.");
    QTest::newRow("double: letters") << kReal << "abc" << real;
    QTest::newRow("double: empty") << kReal << "" << real;
    QTest::newRow("double: nan") << kReal << "nan" << real;
    QTest::newRow("double: infinity") << kReal << "-inf" << real;
    QTest::newRow("int: letters") << kCount << "many" << QStringLiteral("정수를 입력하십시오.");
}

void PlatformTest::dataExchangeStopsAtTheRejectedEntry()
{
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    Item<QLineEdit>(kReal)->setText(QStringLiteral("4"));
    Item<QLineEdit>(kCount)->setText(QStringLiteral("9"));
    Item<QLineEdit>(box)->setText(text);
    m_dialog->m_list.Detach(); // exchanged after both boxes: attached again only if reached

    QString shown;
    const auto answer = test::ModalAnswer::For<QMessageBox>([&shown](QMessageBox* messageBox) {
        shown = messageBox->text();
        QTest::mouseClick(messageBox->button(QMessageBox::Ok), Qt::LeftButton);
    });
    QCOMPARE(m_dialog->UpdateData(TRUE), FALSE);
    QVERIFY(answer->Answered());
    QCOMPARE(shown, message);
    auto* edit = Item<QLineEdit>(box);
    QCOMPARE(probe::FocusedIn(Window()), static_cast<QWidget*>(edit));
    QCOMPARE(edit->selectedText(), text);
    // The rejected member keeps its value, and nothing after it was exchanged.
    if (box == kReal)
        QCOMPARE(m_dialog->m_real, 1.5);
    QCOMPARE(m_dialog->m_count, 0);
    QCOMPARE(m_dialog->m_list.GetSafeHwnd(), nullptr);
}

void PlatformTest::okValidatesBeforeEnding()
{
    Item<QLineEdit>(kReal)->setText(QStringLiteral("junk"));
    const auto answer = test::ModalAnswer::For<QMessageBox>(
        [](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton); });
    QTest::mouseClick(Item<QPushButton>(IDOK), Qt::LeftButton);
    QVERIFY(answer->Answered());
    QCOMPARE(m_dialog->ModalResult(), -1);
    QVERIFY(Window()->isVisible());

    Item<QLineEdit>(kReal)->setText(QStringLiteral("6.5"));
    QTest::mouseClick(Item<QPushButton>(IDOK), Qt::LeftButton);
    QCOMPARE(m_dialog->ModalResult(), IDOK);
    QCOMPARE(m_dialog->m_real, 6.5);
    QVERIFY(!Window()->isVisible());
}

void PlatformTest::keysAndClosingReachTheCommands_data()
{
    QTest::addColumn<int>("focus");
    QTest::addColumn<QString>("action");
    QTest::addColumn<std::vector<int>>("commands");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter on a push button presses it") << kGo << "Return" << std::vector<int>{kGo} << -1;
    QTest::newRow("Enter on OK") << int(IDOK) << "Return" << std::vector<int>{IDOK} << int(IDOK);
    QTest::newRow("Enter in an edit box presses OK") << kReal << "Return" << std::vector<int>{IDOK} << int(IDOK);
    QTest::newRow("keypad Enter in an edit box") << kReal << "Enter" << std::vector<int>{IDOK} << int(IDOK);
    QTest::newRow("Enter in a list box presses OK") << kList << "Return" << std::vector<int>{IDOK} << int(IDOK);
    QTest::newRow("Enter on the trackbar presses OK") << kTrackbar << "Return" << std::vector<int>{IDOK} << int(IDOK);
    QTest::newRow("Escape in an edit box") << kReal << "Escape" << std::vector<int>{IDCANCEL} << int(IDCANCEL);
    QTest::newRow("Escape on a push button") << kGo << "Escape" << std::vector<int>{IDCANCEL} << int(IDCANCEL);
    QTest::newRow("close box") << kGo << "close box" << std::vector<int>{IDCANCEL} << int(IDCANCEL);
    QTest::newRow("Alt+F4") << kReal << "Alt+F4" << std::vector<int>{IDCANCEL} << int(IDCANCEL);
}

void PlatformTest::keysAndClosingReachTheCommands()
{
    QFETCH(int, focus);
    QFETCH(QString, action);
    QFETCH(std::vector<int>, commands);
    QFETCH(int, result);
    QWidget* target = Item<QWidget>(focus);
    target->setFocus();
    QCOMPARE(probe::Focused(), target);
    if (action == "Return")
        QTest::keyClick(target, Qt::Key_Return);
    else if (action == "Enter")
        QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
    else if (action == "Escape")
        QTest::keyClick(target, Qt::Key_Escape);
    else if (action == "Alt+F4")
        QTest::keyClick(target, Qt::Key_F4, Qt::AltModifier);
    else
        Window()->windowHandle()->close();
    QCOMPARE(m_dialog->m_commands, commands);
    QCOMPARE(m_dialog->ModalResult(), result);
    // Closing goes through the system command, as the close box and Alt+F4 do.
    if (action == "close box" || action == "Alt+F4")
        QCOMPARE(m_dialog->m_sysCommands, std::vector<UINT>{SC_CLOSE});
}

void PlatformTest::trackbarReportsEveryMove_data()
{
    QTest::addColumn<QString>("move");
    QTest::addColumn<std::vector<UINT>>("codes"); // empty: any, as long as the slider moved
    QTest::addColumn<int>("position");            // -1: anywhere else
    QTest::newRow("right arrow") << "Right" << std::vector<UINT>{TB_LINEDOWN} << 11;
    QTest::newRow("down arrow") << "Down" << std::vector<UINT>{TB_LINEDOWN} << 11;
    QTest::newRow("left arrow") << "Left" << std::vector<UINT>{TB_LINEUP} << 9;
    QTest::newRow("up arrow") << "Up" << std::vector<UINT>{TB_LINEUP} << 9;
    QTest::newRow("Page Down") << "PageDown" << std::vector<UINT>{TB_PAGEDOWN} << 14;
    QTest::newRow("Page Up") << "PageUp" << std::vector<UINT>{TB_PAGEUP} << 6;
    QTest::newRow("Home") << "Home" << std::vector<UINT>{TB_TOP} << 0;
    QTest::newRow("End") << "End" << std::vector<UINT>{TB_BOTTOM} << 20;
    QTest::newRow("click on the groove right of the handle") << "click right" << std::vector<UINT>{TB_PAGEDOWN} << 14;
    QTest::newRow("click on the groove left of the handle") << "click left" << std::vector<UINT>{TB_PAGEUP} << 6;
    QTest::newRow("wheel") << "wheel" << std::vector<UINT>{} << -1;
    QTest::newRow("drag the handle to the end")
        << "drag" << std::vector<UINT>{TB_THUMBTRACK, TB_THUMBPOSITION, TB_ENDTRACK} << 20;
}

void PlatformTest::trackbarReportsEveryMove()
{
    QFETCH(QString, move);
    QFETCH(std::vector<UINT>, codes);
    QFETCH(int, position);
    CSliderCtrl& trackbar = m_dialog->m_slider;
    trackbar.SetRange(0, 20); // a page is a fifth of the range: 4
    trackbar.SetPos(10);
    QCOMPARE(trackbar.GetPageSize(), 4);
    QVERIFY(m_dialog->m_scrolls.empty()); // the program's own changes send nothing

    auto* slider = Item<QSlider>(kTrackbar);
    const int y = slider->height() / 2;
    if (move == "click right" || move == "click left") {
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(move == "click right" ? slider->width() - 2 : 2, y));
    } else if (move == "wheel") {
        const QPoint at(slider->width() / 2, y);
        QWheelEvent wheel(at, slider->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(slider, &wheel);
    } else if (move == "drag") {
        const int handle = slider->style()->pixelMetric(QStyle::PM_SliderLength, nullptr, slider);
        const int x = QStyle::sliderPositionFromValue(0, 20, 10, slider->width() - handle) + handle / 2;
        QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(x, y));
        QTest::mouseMove(slider, QPoint(slider->width() - 1, y));
        QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(slider->width() - 1, y));
    } else {
        static const QMap<QString, Qt::Key> keys = {
            {"Right", Qt::Key_Right},   {"Down", Qt::Key_Down}, {"Left", Qt::Key_Left}, {"Up", Qt::Key_Up},
            {"PageDown", Qt::Key_PageDown}, {"PageUp", Qt::Key_PageUp}, {"Home", Qt::Key_Home}, {"End", Qt::Key_End}};
        slider->setFocus();
        QTest::keyClick(slider, keys.value(move));
    }

    const auto& scrolls = m_dialog->m_scrolls;
    QVERIFY(!scrolls.empty());
    if (position >= 0)
        QCOMPARE(trackbar.GetPos(), position);
    else
        QVERIFY(trackbar.GetPos() != 10);
    if (!codes.empty()) {
        // Every report of a drag is a thumb-track, then the release's two; other moves
        // report once.
        std::vector<UINT> seen;
        for (const auto& scroll : scrolls)
            if (seen.empty() || seen.back() != scroll.code || scroll.code != TB_THUMBTRACK)
                seen.push_back(scroll.code);
        QCOMPARE(seen, codes);
    }
    for (const auto& scroll : scrolls)
        QCOMPARE(scroll.bar, static_cast<CWnd*>(&trackbar)); // the attached object itself
    // The handler already sees where the move went.
    QCOMPARE(scrolls.back().positionSeen, trackbar.GetPos());
}

void PlatformTest::listBoxAppendsWithoutScrolling()
{
    CListBox& list = m_dialog->m_list;
    for (int i = 0; i < 30; ++i)
        QCOMPARE(list.AddString("line " + std::to_string(i)), i);
    QCOMPARE(list.GetCount(), 30);
    QCOMPARE(QString::fromStdString(list.GetText(29)), QStringLiteral("line 29"));
    auto* widget = Item<QListWidget>(kList);
    QTRY_VERIFY(widget->verticalScrollBar()->maximum() > 0); // more lines than fit
    QCOMPARE(widget->verticalScrollBar()->value(), 0);

    CListBox& sorted = m_dialog->m_sorted;
    sorted.AddString("pear");
    sorted.AddString("Apple");
    QCOMPARE(sorted.AddString("fig"), 1);
    QCOMPARE(QString::fromStdString(sorted.GetText(0)), QStringLiteral("Apple"));
    QCOMPARE(QString::fromStdString(sorted.GetText(2)), QStringLiteral("pear"));
}

void PlatformTest::viewErasesOnlyWhenAsked()
{
    CEmptyView::destroyed = 0;
    auto* view = new CEmptyView;
    QVERIFY(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 30), m_dialog.get(), AFX_IDW_PANE_FIRST));
    QCOMPARE(m_dialog->GetDlgItem(AFX_IDW_PANE_FIRST), static_cast<CWnd*>(view));

    const auto paint = [view] {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::red); // what a paint leaves alone stays red
        probe::WidgetOf(view)->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image.pixel(20, 15);
    };
    const QRgb background = probe::WidgetOf(view)->palette().base().color().rgb();
    view->InvalidateRect(nullptr, TRUE);
    QCOMPARE(paint(), background);
    view->InvalidateRect(nullptr, FALSE);
    const int draws = view->draws;
    QCOMPARE(paint(), qRgb(255, 0, 0));
    QCOMPARE(view->draws, draws + 1);
    view->Invalidate();
    QCOMPARE(paint(), background);

    // The view belongs to its window, which goes with the dialog's.
    m_dialog.reset();
    QCOMPARE(CEmptyView::destroyed, 1);
    init();
}

void PlatformTest::systemMenuCommandsArriveAfterTheMenuCloses()
{
    auto* button = Window()->findChild<QToolButton*>("systemMenuButton");
    QVERIFY(button);
    QCOMPARE(button->pos(), QPoint(0, 0));
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    CMenu* menu = m_dialog->GetSystemMenu(FALSE);
    QVERIFY(menu);
    QVERIFY(menu->AppendMenu(MF_STRING, 0x0020, "&Extra"));

    QTest::mouseClick(button, Qt::LeftButton);
    QMenu* popup = menu->Menu();
    QTRY_VERIFY(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_E);
    QVERIFY(m_dialog->m_sysCommands.empty()); // not while the menu is still closing
    QTRY_COMPARE(m_dialog->m_sysCommands, std::vector<UINT>{0x0020});
    QVERIFY(!popup->isVisible());
    QCOMPARE(m_dialog->ModalResult(), -1);
}

void PlatformTest::systemMenuCloseEndsTheDialog()
{
    // Opened from the keyboard; its Close ends the dialog as the close box does.
    QTest::keyClick(probe::FocusedIn(Window()), Qt::Key_Space, Qt::AltModifier);
    QMenu* popup = m_dialog->GetSystemMenu(FALSE)->Menu();
    QTRY_VERIFY(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_C);
    QTRY_COMPARE(m_dialog->ModalResult(), IDCANCEL);
    QCOMPARE(m_dialog->m_sysCommands, std::vector<UINT>{SC_CLOSE});
    QCOMPARE(m_dialog->m_commands, std::vector<int>{IDCANCEL});
}

void PlatformTest::closedModalBoxHandsTheKeyboardBack_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("answer");
    for (const char* box : {"message", "rejected entry", "dialog"})
        for (const char* answer : {"OK", "Escape", "close box"})
            QTest::addRow("%s, %s", box, answer) << box << answer;
}

void PlatformTest::closedModalBoxHandsTheKeyboardBack()
{
    // Whatever closes a modal box, the window it blocked is active again with the focus
    // where it was (or where the rejected entry put it), so the keyboard reaches it.
    QFETCH(QString, box);
    QFETCH(QString, answer);
    QWidget* focusBefore = probe::Focused();
    QVERIFY(focusBefore);
    const auto answered = test::ModalAnswer::For<QDialog>(
        [answer](QDialog* modal) {
            if (answer == "OK") {
                auto* message = qobject_cast<QMessageBox*>(modal);
                QTest::mouseClick(message ? message->button(QMessageBox::Ok) : modal->findChild<QPushButton*>(QString::number(IDOK)),
                                  Qt::LeftButton);
            } else if (answer == "Escape")
                QTest::keyClick(modal, Qt::Key_Escape);
            else
                modal->windowHandle()->close();
        },
        [this](QDialog* modal) { return modal != Window(); });

    QWidget* focusAfter = focusBefore;
    if (box == "message") {
        QCOMPARE(AfxMessageBox("Nachricht"), IDOK);
    } else if (box == "rejected entry") {
        Item<QLineEdit>(kReal)->setText(QStringLiteral("junk"));
        QCOMPARE(m_dialog->UpdateData(TRUE), FALSE);
        focusAfter = Item<QLineEdit>(kReal);
    } else {
        CTestDlg over;
        QCOMPARE(over.DoModal(), answer == "OK" ? IDOK : IDCANCEL);
    }
    QVERIFY(answered->Answered());
    QTRY_COMPARE(QApplication::activeWindow(), Window());
    QCOMPARE(probe::Focused(), focusAfter);
}

void PlatformTest::modalBoxKeepsTheKeyboard_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("clickBehind");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("result"); // of a dialog; a message box always answers IDOK
    for (const char* box : {"message", "dialog"}) {
        for (const bool click : {true, false}) {
            const char* where = click ? "after a click behind" : "at once";
            QTest::addRow("%s, Escape %s", box, where) << box << click << int(Qt::Key_Escape) << 0 << IDCANCEL;
            if (box == std::string_view("message")) // the dialog's focus is on a push button of its own
                QTest::addRow("%s, Enter %s", box, where) << box << click << int(Qt::Key_Return) << 0 << IDOK;
            QTest::addRow("%s, Alt+F4 %s", box, where)
                << box << click << int(Qt::Key_F4) << int(Qt::AltModifier) << IDCANCEL;
        }
    }
}

// A modal box opens centred over the window it blocks, and keeps the keyboard: a click on
// that window (which a window manager, or the X server without one, answers by activating
// it) leaves Escape, Enter and Alt+F4 with the box, and Alt+F4 closes it as Escape does.
void PlatformTest::modalBoxKeepsTheKeyboard()
{
    QFETCH(QString, box);
    QFETCH(bool, clickBehind);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, result);

    struct Seen {
        bool centred = false;
        bool activeAgain = false;
        bool closedByTheKey = false;
    } seen;
    const auto answered = test::ModalAnswer::For<QDialog>(
        [&](QDialog* modal) {
            seen.centred = QTest::qWaitFor([&] {
                return (modal->frameGeometry().center() - Window()->frameGeometry().center()).manhattanLength() <= 2;
            }, 2000);
            if (clickBehind) {
                QTest::mouseClick(Window()->windowHandle(), Qt::LeftButton, {}, QPoint(Window()->width() - 5, 5));
                Window()->activateWindow(); // what the window manager does with the click
            }
            seen.activeAgain = QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == modal->windowHandle(); }, 2000);
            // The key goes where the window system sends it: to the window with the focus.
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            seen.closedByTheKey = QTest::qWaitFor([&] { return !modal->isVisible(); }, 2000);
            if (!seen.closedByTheKey)
                modal->done(QDialog::Rejected); // so that a failure fails rather than hangs
        },
        [this](QDialog* modal) { return modal != Window(); });

    if (box == "message") {
        QCOMPARE(AfxMessageBox("Nachricht"), IDOK);
    } else {
        CTestDlg over;
        const INT_PTR ended = over.DoModal();
        if (seen.closedByTheKey)
            QCOMPARE(ended, static_cast<INT_PTR>(result));
    }
    QVERIFY(answered->Answered());
    QVERIFY2(seen.centred, "the box did not open centred over the dialog");
    QVERIFY2(seen.activeAgain, "the window behind kept the activation");
    QVERIFY2(seen.closedByTheKey, "the key did not reach the box");
    QTRY_COMPARE(QApplication::activeWindow(), Window());
    QCOMPARE(m_dialog->ModalResult(), -1); // the keys went to the box, not behind it
}

void PlatformTest::viewWhoseWindowCannotBeMadeIsReleased()
{
    CEmptyView::destroyed = 0;
    auto* view = new CEmptyView;
    // A child window needs a parent window.
    QVERIFY(!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 30), nullptr, AFX_IDW_PANE_FIRST));
    QCOMPARE(CEmptyView::destroyed, 1);
}

void PlatformTest::windowDestroyedFromOutsideEndsTheDialogAsByCancel_data()
{
    QTest::addColumn<bool>("modal");
    QTest::addColumn<bool>("boxOpen");
    QTest::newRow("modeless dialog") << false << false;
    QTest::newRow("modal dialog") << true << false;
    QTest::newRow("modal dialog with a message box open") << true << true;
}

// Its window deleted by other code than the dialog object's: the dialog hears of it while
// its controls are still there and ends as by Cancel; a box it owned closes with it.
void PlatformTest::windowDestroyedFromOutsideEndsTheDialogAsByCancel()
{
    QFETCH(bool, modal);
    QFETCH(bool, boxOpen);
    if (!modal) {
        delete Window();
        QCOMPARE(m_dialog->m_commands, std::vector<int>{IDCANCEL});
        QCOMPARE(m_dialog->ModalResult(), IDCANCEL);
        QCOMPARE(m_dialog->GetSafeHwnd(), nullptr);
        return;
    }
    CTestDlg run;
    bool messageEnded = false;
    const auto answered = test::ModalAnswer::For<QDialog>(
        [&](QDialog* window) {
            if (boxOpen) {
                // From inside the message box's own run, as a click or a timer would.
                QTimer::singleShot(0, window, [window] { delete window; });
                messageEnded = AfxMessageBox("Nachricht") == IDOK;
            } else {
                delete window;
            }
        },
        [&run](QDialog* window) { return window == probe::WidgetOf(run); });
    QCOMPARE(run.DoModal(), static_cast<INT_PTR>(IDCANCEL));
    QVERIFY(answered->Answered());
    QCOMPARE(run.m_commands, std::vector<int>{IDCANCEL});
    QCOMPARE(messageEnded, boxOpen);
    QTRY_VERIFY(probe::ActiveModal() == nullptr);
}

QTEST_MAIN(PlatformTest)
#include "PlatformTest.moc"
