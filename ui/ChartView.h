#pragma once

#include "plot/Chart.h"
#include "plot/ChartPainter.h"

#include <QWidget>

// A widget that shows a chart, painted with the library the command-line tool draws its
// plots with, filling the widget and following its size.
class ChartView : public QWidget {
    Q_OBJECT

public:
    explicit ChartView(QWidget* parent = nullptr);

    void SetChart(plot::Chart chart);
    const plot::Chart& Chart() const noexcept { return m_chart; }
    const plot::ChartStyle& Style() const noexcept { return m_style; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    plot::Chart m_chart;
    plot::ChartStyle m_style;
};
