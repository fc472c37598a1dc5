#include "BodyView.h"

#include "bodies/BodyPose.h"
#include "bodies/BodySketch.h"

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
    m_person.reset();
    m_outline = std::move(outline);
    m_canopy = canopy;
    Fit();
    update();
}

void BodyView::SetPerson(bodies::Body3D person, std::optional<Canopy> canopy)
{
    m_outline.reset();
    m_person = std::move(person);
    m_canopy = canopy;
    Fit();
    update();
}

// Three panels side by side on one scale: the side at phases 0 and 0.5, the front at 0.
void BodyView::PaintPerson(QPainter& painter) const
{
    constexpr double kPhases[] = {0.0, 0.5, 0.0};
    const double panelWidth = (width() - 2 * kMargin) / 3.0;
    double top = bodies::StrideBounds(*m_person, 32, 0.0).high.z;
    if (m_canopy)
        top = std::max(top, m_canopy->height);
    const double scale = std::min((height() - 2 * kMargin) / std::max(top, 1e-6), panelWidth / 1.2);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (int k = 0; k < 3; ++k) {
        const bodies::SketchView view = k < 2 ? bodies::SketchView::Side : bodies::SketchView::Front;
        const double centre = kMargin + (k + 0.5) * panelWidth;
        const double ground = height() - kMargin;
        const auto at = [&](bodies::SketchPoint p) { return QPointF(centre + p.x * scale, ground - p.y * scale); };
        for (const bodies::SketchShape& shape : bodies::Sketch(*m_person, kPhases[k], view)) {
            // Nearer parts a little darker, so that a limb in front of the trunk shows.
            const QColor colour = BodyColour().lighter(shape.depth < 0.0 ? 140 : 100);
            if (shape.kind == bodies::SketchShape::Kind::Disc) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(colour);
                painter.drawEllipse(at(shape.points[0]), shape.radius * scale, shape.radius * scale);
            } else if (shape.kind == bodies::SketchShape::Kind::Stadium) {
                painter.setPen(QPen(colour, 2.0 * shape.radius * scale, Qt::SolidLine, Qt::RoundCap));
                painter.drawLine(at(shape.points[0]), at(shape.points[1]));
            } else {
                QPolygonF polygon;
                for (const bodies::SketchPoint p : shape.points)
                    polygon << at(p);
                painter.setPen(Qt::NoPen);
                painter.setBrush(colour);
                painter.drawPolygon(polygon);
            }
        }
        if (m_canopy) {
            const QPointF from = at({-m_canopy->radius, m_canopy->height});
            const QPointF to = at({m_canopy->radius, m_canopy->height});
            painter.fillRect(QRectF(from.x(), from.y() - 1.5, to.x() - from.x(), 3.0), CanopyColour());
        }
    }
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
    if (m_person) {
        PaintPerson(painter);
        return;
    }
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
