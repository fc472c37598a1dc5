#include "NumberBox.h"

#include "SweepBoxTexts.h"

QLineEdit* NumberBox(const char* name, const char* text, const char* title)
{
    auto* box = new QLineEdit(QString::fromUtf8(text));
    box->setObjectName(QString::fromUtf8(name));
    if (title)
        box->setProperty(kBoxTitle, QString::fromUtf8(title));
    // Room for a number such as 12.345 whatever the window's size.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00.000")) + 12);
    box->setMaximumWidth(80);
    return box;
}

QLineEdit* NumberBox(const char* name, const char* text)
{
    const SweepBoxText* words = SweepBoxTextOf(name);
    return NumberBox(name, text, words ? words->title : nullptr);
}
