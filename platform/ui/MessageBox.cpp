#include "MessageBox.h"

#include "ModalBox.h"
#include "Resources.h"
#include "WindowInternals.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>

#include <algorithm>

namespace {

// Pixels a title bar keeps for its buttons and icon beside the caption, generously.
constexpr int kTitleBarButtonsRoom = 160;
// Average characters on the longest line of a box's text before it wraps.
constexpr int kWidestLineChars = 70;

std::string_view PlatformPrompt(UINT id)
{
    switch (id) {
    case AFX_IDP_PARSE_INT:
        return "정수를 입력하십시오.";
    case AFX_IDP_PARSE_REAL:
        return "숫자를 입력하십시오.";
    default:
        return platform::ui::FindString(static_cast<int>(id));
    }
}

QMessageBox::Icon IconOf(UINT type)
{
    switch (type & 0xF0) {
    case 0x10:
        return QMessageBox::Critical;
    case 0x20:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case 0x40:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QString Caption()
{
    const platform::ui::ResourceModule* module = platform::ui::GetResourceModule();
    if (module && !module->applicationName.empty())
        return QString::fromUtf8(module->applicationName.data(), static_cast<qsizetype>(module->applicationName.size()));
    return QApplication::applicationName();
}

} // namespace

int AfxMessageBox(std::string_view text, UINT type)
{
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    return platform::ui::MessageBoxOver(owner, text, type);
}

int platform::ui::MessageBoxOver(QWidget* ownerWidget, std::string_view text, UINT type)
{
    const QPointer<QWidget> owner = ownerWidget;
    // On the heap: the box is a child of its owner, which may be destroyed while the box
    // is open and takes the box with it.
    const bool yesNo = (type & 0x0F) == MB_YESNO;
    const QPointer<QMessageBox> box = new QMessageBox(
        IconOf(type), Caption(), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
        yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, owner);
    if (yesNo) {
        box->button(QMessageBox::Yes)->setText(QStringLiteral("예(&Y)"));
        box->button(QMessageBox::No)->setText(QStringLiteral("아니요(&N)"));
        box->setDefaultButton((type & MB_DEFBUTTON2) ? QMessageBox::No : QMessageBox::Yes);
        box->setEscapeButton(QMessageBox::No);
    } else {
        box->button(QMessageBox::Ok)->setText(QStringLiteral("확인"));
    }
    // Wide enough for its caption beside the title bar's buttons (a short text would make
    // a box whose title the window manager cuts, "Show...walk") and for its text on one
    // line; a text longer than a box should be wide wraps into lines. The box takes its
    // size from its label's smallest: one below the text's own would cut the text.
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        const int caption = box->fontMetrics().horizontalAdvance(box->windowTitle()) + kTitleBarButtonsRoom;
        const int widest = std::max(caption, box->fontMetrics().averageCharWidth() * kWidestLineChars);
        const int oneLine = label->sizeHint().width();
        if (oneLine > widest) {
            label->setWordWrap(true);
            label->setMinimumWidth(widest);
            label->setMinimumHeight(label->heightForWidth(widest));
        } else {
            label->setMinimumWidth(std::max(caption, oneLine));
        }
    }
    // Over the whole of its owner's window, frame included, not where Qt's own guess of
    // a title bar would put it.
    platform::ui::KeepCentredWhileAppearing(box);
    int answer = yesNo ? IDNO : IDOK; // a box destroyed unanswered says no
    {
        const platform::ui::ModalSession session(box);
        const int pressed = box->exec();
        if (yesNo && box && pressed == QMessageBox::Yes)
            answer = IDYES;
    }
    if (box) {
        platform::ui::HandActivationBack(owner, box);
        delete box.data();
    }
    return answer;
}

int AfxMessageBox(UINT promptId, UINT type)
{
    return AfxMessageBox(PlatformPrompt(promptId), type);
}
