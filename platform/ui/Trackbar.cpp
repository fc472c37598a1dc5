#include "Trackbar.h"

#include <QKeyEvent>

#include <algorithm>

namespace platform::ui {

Trackbar::Trackbar(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent)
{
    setRange(0, 100);
    setSingleStep(1);
    setPageStep(20);
    setTracking(true);
}

void Trackbar::SetRange(int minimum, int maximum)
{
    setRange(minimum, maximum);
    if (!m_pageSizeSet)
        setPageStep(std::max(1, (maximum - minimum) / 5));
}

void Trackbar::SetPageSize(int size)
{
    m_pageSizeSet = true;
    setPageStep(size);
}

void Trackbar::keyPressEvent(QKeyEvent* event)
{
    SliderAction action = SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        action = SliderSingleStepSub;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        action = SliderSingleStepAdd;
        break;
    case Qt::Key_PageUp:
        action = SliderPageStepSub;
        break;
    case Qt::Key_PageDown:
        action = SliderPageStepAdd;
        break;
    case Qt::Key_Home:
        action = SliderToMinimum;
        break;
    case Qt::Key_End:
        action = SliderToMaximum;
        break;
    default:
        QSlider::keyPressEvent(event);
        return;
    }
    if (event->modifiers() & ~Qt::KeypadModifier) {
        event->ignore();
        return;
    }
    triggerAction(action);
    event->accept();
}

} // namespace platform::ui
