#include "MessageBox.h"

#include "ModalBox.h"
#include "Resources.h"
#include "WindowInternals.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace {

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
    QPointer<QWidget> owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    // On the heap: the box is a child of its owner, which may be destroyed while the box
    // is open and takes the box with it.
    const QPointer<QMessageBox> box = new QMessageBox(
        IconOf(type), Caption(), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QMessageBox::Ok, owner);
    box->button(QMessageBox::Ok)->setText(QStringLiteral("확인"));
    // Over the whole of its owner's window, frame included, not where Qt's own guess of
    // a title bar would put it.
    platform::ui::KeepCentredWhileAppearing(box);
    {
        const platform::ui::ModalSession session(box);
        box->exec();
    }
    if (box) {
        platform::ui::HandActivationBack(owner, box);
        delete box.data();
    }
    return IDOK;
}

int AfxMessageBox(UINT promptId, UINT type)
{
    return AfxMessageBox(PlatformPrompt(promptId), type);
}
