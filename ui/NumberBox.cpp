#include "NumberBox.h"

QLineEdit* NumberBox(const char* name, const char* text, const char* title)
{
    auto* box = new QLineEdit(QString::fromUtf8(text));
    box->setObjectName(QString::fromUtf8(name));
    box->setProperty(kBoxTitle, QString::fromUtf8(title));
    // Room for a number such as 12.345 whatever the window's size.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00.000")) + 12);
    box->setMaximumWidth(80);
    return box;
}
