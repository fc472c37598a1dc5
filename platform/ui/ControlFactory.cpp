#include "ControlFactory.h"

#include "CWnd.h"
#include "Icon.h"
#include "Resources.h"
#include "Trackbar.h"
#include "WindowInternals.h"

#include <QAbstractSlider>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace platform::ui {
namespace {

// Windows' "&x" marks a mnemonic and "&&" a literal ampersand; a static without
// SS_NOPREFIX shows the text without the marks.
QString WithoutMnemonics(const QString& text)
{
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return plain;
}

UINT ScrollCode(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        return TB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub:
        return TB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd:
        return TB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub:
        return TB_PAGEUP;
    case QAbstractSlider::SliderToMinimum:
        return TB_TOP;
    case QAbstractSlider::SliderToMaximum:
        return TB_BOTTOM;
    default:
        return TB_THUMBTRACK;
    }
}

} // namespace

QWidget* MakeControl(const DialogItemTemplate& item, QWidget* parent)
{
    const QString text = QString::fromUtf8(item.text.data(), static_cast<qsizetype>(item.text.size()));
    switch (item.controlClass) {
    case ControlClass::Button: {
        auto* button = new QPushButton(text, parent);
        button->setAutoDefault(true); // Enter presses a push button that has the focus
        const bool isDefault = (item.style & 0x0F) == BS_DEFPUSHBUTTON;
        button->setDefault(isDefault);
        button->setProperty("platformDefaultButton", isDefault);
        return button;
    }
    case ControlClass::Edit: {
        auto* edit = new QLineEdit(parent);
        edit->setFrame((item.style & WS_BORDER) != 0);
        if (item.style & ES_READONLY) {
            edit->setReadOnly(true);
            // A read-only box has the dialog's colour, as the platform draws it.
            QPalette palette = edit->palette();
            palette.setBrush(QPalette::Base, palette.window());
            edit->setPalette(palette);
        }
        return edit;
    }
    case ControlClass::Static: {
        auto* label = new QLabel(parent);
        if ((item.style & SS_TYPEMASK) == SS_ICON) {
            label->setPixmap(QPixmap::fromImage(IconPicture(AfxLoadIcon(item.iconId), GetSystemMetrics(SM_CXICON))));
        } else {
            label->setTextFormat(Qt::PlainText);
            label->setText((item.style & SS_NOPREFIX) ? text : WithoutMnemonics(text));
        }
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case ControlClass::ListBox: {
        auto* list = new QListWidget(parent);
        list->setSortingEnabled(false); // LBS_SORT orders in AddString, as the platform does
        list->setProperty("platformSorted", (item.style & LBS_SORT) != 0);
        list->setFrameShape((item.style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
        list->setVerticalScrollBarPolicy((item.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        list->setHorizontalScrollBarPolicy((item.style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        return list;
    }
    case ControlClass::Trackbar: {
        auto* trackbar = new Trackbar((item.style & TBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
        if (item.style & TBS_NOTICKS)
            trackbar->setTickPosition(QSlider::NoTicks);
        else
            trackbar->setTickPosition((item.style & TBS_BOTH) ? QSlider::TicksBothSides : QSlider::TicksBelow);
        return trackbar;
    }
    }
    return nullptr;
}

void ConnectNotifications(CWnd& dialog, QWidget* control, const DialogItemTemplate& item)
{
    const int id = item.id;
    const HWND hwnd = HandleOf(control);
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QObject::connect(button, &QPushButton::clicked, control, [&dialog, id, hwnd] {
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), BN_CLICKED), reinterpret_cast<LPARAM>(hwnd));
        });
    } else if (auto* trackbar = qobject_cast<QAbstractSlider*>(control)) {
        const UINT scroll = trackbar->orientation() == Qt::Horizontal ? WM_HSCROLL : WM_HSCROLL + 1;
        QObject::connect(trackbar, &QAbstractSlider::actionTriggered, control, [&dialog, trackbar, scroll, hwnd](int action) {
            const UINT code = ScrollCode(action);
            const int position = code == TB_THUMBTRACK ? trackbar->sliderPosition() : 0;
            dialog.SendMessage(scroll, MAKEWPARAM(code, static_cast<unsigned>(position)), reinterpret_cast<LPARAM>(hwnd));
        });
        QObject::connect(trackbar, &QAbstractSlider::sliderReleased, control, [&dialog, trackbar, scroll, hwnd] {
            dialog.SendMessage(scroll, MAKEWPARAM(TB_THUMBPOSITION, static_cast<unsigned>(trackbar->sliderPosition())),
                        reinterpret_cast<LPARAM>(hwnd));
            dialog.SendMessage(scroll, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(hwnd));
        });
    } else if (auto* list = qobject_cast<QListWidget*>(control); list && (item.style & LBS_NOTIFY)) {
        QObject::connect(list, &QListWidget::currentRowChanged, control, [&dialog, id, hwnd] {
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), LBN_SELCHANGE), reinterpret_cast<LPARAM>(hwnd));
        });
        QObject::connect(list, &QListWidget::itemDoubleClicked, control, [&dialog, id, hwnd] {
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), LBN_DBLCLK), reinterpret_cast<LPARAM>(hwnd));
        });
    }
}

} // namespace platform::ui
