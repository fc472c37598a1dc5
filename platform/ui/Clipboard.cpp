#include "Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform::ui {

void SetClipboardText(std::string_view text)
{
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

std::string ClipboardText()
{
    return QGuiApplication::clipboard()->text().toStdString();
}

} // namespace platform::ui
