#pragma once

// Drives the program's main dialog as a person does, through its real widgets, and reads
// back what the person and the workers can see: the controls, the result list, the view's
// picture and the walk under way. Shared by every suite that opens the main dialog.

#include "platform/ui/CMenu.h"
#include "platform/ui/TestProbe.h"
#include "platform/ui/CWinApp.h"
#include "res/resource.h"
#include "ui/CShowerwalkDlg.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QStringList>
#include <QStyle>
#include <QTest>
#include <QToolButton>

#include <clocale>
#include <mutex>
#include <vector>

namespace test {

// Runs the suite as the program runs on a German desktop: Qt's locale and the C locale
// from the environment (de_DE, made under LOCPATH where it can be), then the numeric part
// put back to "C" as the program's main does.
inline void RunAsOnAGermanDesktop()
{
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    platform::ui::UseCNumericConventions();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

class MainDialogDriver {
public:
    explicit MainDialogDriver(CShowerwalkDlg* dialog = nullptr) : m_driven(dialog) {}

    // The dialog the helpers act on from now on (not owned).
    void Drive(CShowerwalkDlg* dialog) noexcept { m_driven = dialog; }
    CShowerwalkDlg* Driven() const noexcept { return m_driven; }

    template <class Widget>
    Widget* Item(int id) const
    {
        CWnd* item = m_driven->GetDlgItem(id);
        return item ? qobject_cast<Widget*>(probe::WidgetOf(item)) : nullptr;
    }
    QWidget* Window() const { return probe::WidgetOf(m_driven); }
    QImage ViewImage() const
    {
        return probe::WidgetOf(m_driven->m_view)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    QStringList Lines() const
    {
        QStringList lines;
        auto* list = Item<QListWidget>(IDC_RESULT_LIST);
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    }

    // The walk as the simulation worker sees it, read under the lock BeginWalk takes.
    bool Walking() const
    {
        std::lock_guard lock(m_driven->m_sim.m_walkLock);
        return m_driven->m_sim.m_walking != 0;
    }
    double WalkSpeed() const
    {
        std::lock_guard lock(m_driven->m_sim.m_walkLock);
        return m_driven->m_sim.m_params.personSpeed;
    }

    // Replaces the person-speed box's text by typing, as a person does.
    void TypeSpeed(const QString& text)
    {
        auto* edit = Item<QLineEdit>(IDC_PERSON_SPEED_EDIT);
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        QCOMPARE(edit->text(), text);
    }
    void ClickSimulate() { QTest::mouseClick(Item<QPushButton>(IDC_SIMULATE), Qt::LeftButton); }
    void StartWalk(const QString& speed)
    {
        TypeSpeed(speed);
        ClickSimulate();
        QVERIFY(Walking());
    }

    // The system menu's entry with this command, or null.
    static QAction* SystemMenuEntry(QMenu* menu, UINT command)
    {
        for (QAction* action : menu->actions()) {
            if (action->data().toUInt() == command)
                return action;
        }
        return nullptr;
    }

    // Clicks the system menu's stand-in; the open menu, or null when it did not open.
    QMenu* OpenSystemMenuByMouse()
    {
        auto* button = Window()->findChild<QToolButton*>("systemMenuButton");
        if (!button)
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        QMenu* menu = m_driven->GetSystemMenu(FALSE)->Menu();
        return QTest::qWaitFor([menu] { return menu->isVisible(); }) ? menu : nullptr;
    }

private:
    CShowerwalkDlg* m_driven;
};

// Presses the mouse on a horizontal slider's handle, moves it through the given x
// positions (pixels in the slider) and releases it at the last.
inline void DragHandle(QSlider* slider, const std::vector<int>& xs)
{
    const int y = slider->height() / 2;
    const int handle = slider->style()->pixelMetric(QStyle::PM_SliderLength, nullptr, slider);
    const int x = QStyle::sliderPositionFromValue(slider->minimum(), slider->maximum(), slider->value(),
                                                  slider->width() - handle) + handle / 2;
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(x, y));
    int last = x;
    for (const int to : xs) {
        QTest::mouseMove(slider, QPoint(to, y));
        last = to;
    }
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(last, y));
}

} // namespace test
