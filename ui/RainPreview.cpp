#include "RainPreview.h"

#include "platform/gdi/PainterDC.h"

#include <QPainter>

namespace {
// The repaint interval, ms: the main dialog's refresh rate.
constexpr int kRepaintMs = 30;
} // namespace

RainPreview::RainPreview(int width, int height, QWidget* parent) : QWidget(parent)
{
    setFixedSize(width, height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    const RainParams params;
    m_sim.Initialize(height, width, params); // starts the worker
    connect(&m_repaint, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    m_repaint.start(kRepaintMs);
}

RainPreview::~RainPreview()
{
    Stop();
}

void RainPreview::SetRain(double rainSpeed, int rainAmount, double windSpeed)
{
    m_sim.m_params.windSpeed = windSpeed;
    m_sim.m_params.rainSpeed = rainSpeed;
    m_sim.m_params.rainAmount = rainAmount;
}

void RainPreview::Stop()
{
    m_repaint.stop();
    m_sim.Stop();
}

QSize RainPreview::sizeHint() const
{
    return QSize(m_sim.Width(), m_sim.Height());
}

void RainPreview::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    PainterDC dc(painter);
    m_sim.DrawFrame(&dc);
}
