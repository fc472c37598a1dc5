#include "ModeChoice.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>

QWidget* MakeModeChoice(QStackedWidget* modes)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("modeChoice"));
    auto* pixel = new QRadioButton(QStringLiteral("화면 비 (픽셀, 맞은 빗방울)"));
    pixel->setObjectName(QStringLiteral("pixelMode"));
    auto* real = new QRadioButton(QStringLiteral("실제 비 (mm/h, 물 mL)"));
    real->setObjectName(QStringLiteral("realRainMode"));
    auto* group = new QButtonGroup(row);
    group->addButton(pixel, 0);
    group->addButton(real, 1);
    pixel->setChecked(true);
    modes->setCurrentIndex(0);
    QObject::connect(group, &QButtonGroup::idToggled, modes, [modes](int page, bool checked) {
        if (checked)
            modes->setCurrentIndex(page);
    });

    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("비:")));
    layout->addWidget(pixel);
    layout->addWidget(real);
    layout->addStretch();
    return row;
}
