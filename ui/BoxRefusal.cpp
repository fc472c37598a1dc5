#include "BoxRefusal.h"

#include "NumberBox.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <string>

void RefuseAtBox(QWidget* window, QLineEdit* box, std::string_view message, BoxNaming naming)
{
    const QString title = naming == BoxNaming::WithBoxTitle ? box->property(kBoxTitle).toString() : QString();
    const std::string text = title.isEmpty() ? std::string(message)
                                             : QStringLiteral("%1: ").arg(title).toStdString() + std::string(message);
    platform::ui::MessageBoxOver(window, text);
    window->raise();
    window->activateWindow();
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}
