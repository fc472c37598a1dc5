#include "ChartView.h"

#include <QPainter>

ChartView::ChartView(QWidget* parent) : QWidget(parent), m_style(plot::DefaultChartStyle(13.0))
{
    setMinimumSize(320, 240);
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
