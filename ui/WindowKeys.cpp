#include "WindowKeys.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

void AddWindowKeys(QWidget& window, HelpTopic topic)
{
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, &window, &QWidget::close);
    auto* help = new QShortcut(QKeySequence::HelpContents, &window);
    help->setContext(Qt::WindowShortcut);
    QObject::connect(help, &QShortcut::activated, &window, [&window, topic] { OpenHelp(&window, topic); });
}
