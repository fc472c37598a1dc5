#pragma once

#include <QSlider>

namespace platform::ui {

// The trackbar control: a slider whose keys work as the platform's do (left and up, and
// Page Up, move towards the minimum; right and down, and Page Down, towards the
// maximum; Home and End to the ends) and whose page size follows its range (a fifth of
// it, at least 1) until it is set. Internal to platform/ui.
class Trackbar : public QSlider {
public:
    explicit Trackbar(Qt::Orientation orientation, QWidget* parent);

    void SetRange(int minimum, int maximum);
    void SetPageSize(int size);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_pageSizeSet = false;
};

} // namespace platform::ui
