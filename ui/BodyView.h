#pragma once

#include "bodies/Body3D.h"
#include "bodies/BodyOutline.h"
#include "bodies/ConvexPiece.h"

#include <QWidget>

#include <optional>

// The body a physical sweep will cross with, seen from the side as the engine sees it:
// its outline (the upright box, the leaning box, the ellipse or a person's outline) on the
// ground, walking to the right, and the umbrella's canopy over it, drawn to one scale.
// Without a body (sizes that cannot be read) it shows the ground alone.
class BodyView : public QWidget {
    Q_OBJECT

public:
    struct Canopy {
        double radius = 0.0; // m, half its width
        double height = 0.0; // m above the ground
    };

    explicit BodyView(QWidget* parent = nullptr);

    void SetBody(std::optional<experiment::BodyOutline> outline, std::optional<Canopy> canopy);
    // A person in 3-D instead of an outline: drawn from the side at the stride's start and
    // half-way, and from the front, each part its exact outline (bodies::Sketch).
    void SetPerson(bodies::Body3D person, std::optional<Canopy> canopy);
    const std::optional<bodies::Body3D>& Person() const noexcept { return m_person; }
    const std::optional<experiment::BodyOutline>& Outline() const noexcept { return m_outline; }

    // The point of the body's frame (m) at a pixel's centre of the view as last laid out.
    experiment::OutlinePoint MetresAt(QPointF pixel) const;

    static QColor BodyColour();
    static QColor CanopyColour();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Fit();
    QPointF PixelAt(experiment::OutlinePoint point) const;

    void PaintPerson(QPainter& painter) const;

    std::optional<experiment::BodyOutline> m_outline;
    std::optional<bodies::Body3D> m_person;
    std::optional<Canopy> m_canopy;
    // Pixels per metre and where the body's frame's origin (its back on the ground) lies.
    double m_scale = 1.0;
    QPointF m_origin;
};
