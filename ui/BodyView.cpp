#include "BodyView.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <type_traits>
#include <variant>

namespace {
constexpr int kWidth = 200;  // pixels
constexpr int kHeight = 150; // pixels
constexpr double kMargin = 8.0; // pixels round the drawing
} // namespace

BodyView::BodyView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bodyView"));
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    Fit();
}

QColor BodyView::BodyColour()
{
    return QColor(40, 70, 140);
}

QColor BodyView::CanopyColour()
{
    return QColor(200, 60, 40);
}

void BodyView::SetBody(std::optional<experiment::BodyOutline> outline, std::optional<Canopy> canopy)
{
    m_outline = std::move(outline);
    m_canopy = canopy;
    Fit();
    update();
}

void BodyView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Fit();
}

// One scale for both directions, so that a lean and an ellipse look as they are; the
// body and its canopy centred along the walk, the ground near the bottom.
void BodyView::Fit()
{
    double left = 0.0, right = 0.5, top = 2.0; // m: room for an adult before a body is known
    if (m_outline) {
        const experiment::Extent bounds = m_outline->Bounds();
        left = bounds.left;
        right = bounds.right;
        top = bounds.top;
        if (m_canopy) {
            const double centre = (bounds.left + bounds.right) / 2.0;
            left = std::min(left, centre - m_canopy->radius);
            right = std::max(right, centre + m_canopy->radius);
            top = std::max(top, m_canopy->height);
        }
    }
    const double usableWidth = width() - 2 * kMargin;
    const double usableHeight = height() - 2 * kMargin;
    m_scale = std::min(usableWidth / std::max(right - left, 1e-6), usableHeight / std::max(top, 1e-6));
    const double drawnWidth = (right - left) * m_scale;
    m_origin = QPointF(kMargin + (usableWidth - drawnWidth) / 2.0 - left * m_scale, height() - kMargin);
}

QPointF BodyView::PixelAt(experiment::OutlinePoint point) const
{
    return {m_origin.x() + point.x * m_scale, m_origin.y() - point.y * m_scale};
}

experiment::OutlinePoint BodyView::MetresAt(QPointF pixel) const
{
    return {(pixel.x() - m_origin.x()) / m_scale, (m_origin.y() - pixel.y()) / m_scale};
}

void BodyView::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QPen(Qt::gray, 1));
    painter.drawLine(QPointF(0, m_origin.y()), QPointF(width(), m_origin.y())); // the ground
    if (!m_outline)
        return;
    // Not smoothed, so that every pixel is the body's or not, as its centre lies.
    QPainterPath body;
    body.setFillRule(Qt::WindingFill);
    for (const experiment::ConvexPiece& piece : m_outline->Pieces()) {
        std::visit(
            [&](const auto& shape) {
                using Shape = std::decay_t<decltype(shape)>;
                if constexpr (std::is_same_v<Shape, experiment::ConvexPolygon>) {
                    QPolygonF polygon;
                    for (const experiment::OutlinePoint& corner : shape.corners)
                        polygon << PixelAt(corner);
                    body.addPolygon(polygon);
                    body.closeSubpath();
                } else {
                    const QPointF centre = PixelAt(shape.centre);
                    body.addEllipse(centre, shape.semiX * m_scale, shape.semiY * m_scale);
                }
            },
            piece);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(BodyColour());
    painter.drawPath(body);
    if (m_canopy) {
        const experiment::Extent bounds = m_outline->Bounds();
        const double centre = (bounds.left + bounds.right) / 2.0;
        const QPointF from = PixelAt({centre - m_canopy->radius, m_canopy->height});
        const QPointF to = PixelAt({centre + m_canopy->radius, m_canopy->height});
        // A flat canopy, three pixels thick, over the line of its height.
        painter.fillRect(QRectF(from.x(), from.y() - 1.5, to.x() - from.x(), 3.0), CanopyColour());
    }
}
