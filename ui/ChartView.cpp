#include "ChartView.h"

#include <QPainter>

ChartView::ChartView(QWidget* parent) : QWidget(parent), m_style(plot::DefaultChartStyle(13.0))
{
    // Small enough for a laptop beside the dialog, large enough that with a legend under
    // the plot the plot still reads: some 28 by 24 of the chart's letters.
    const double em = m_style.font.pixelSize();
    setMinimumSize(static_cast<int>(em * 28), static_cast<int>(em * 24));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAttribute(Qt::WA_OpaquePaintEvent); // the chart paints its whole background
}

void ChartView::SetChart(plot::Chart chart)
{
    m_chart = std::move(chart);
    update();
}

void ChartView::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    plot::PaintChart(painter, QRectF(rect()), m_chart, m_style);
}
