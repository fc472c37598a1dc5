#pragma once

#include "BodyOutline.h"
#include "BodyShape.h"
#include "ShapeTheory.h"

#include <optional>
#include <vector>

namespace experiment {

// A body of any outline as the physical crossing sees it, with an umbrella if it carries
// one: a drop's path meets the first of the outline's pieces or the canopy (a level
// segment at the umbrella's height, centred over the outline), and the face is told by the
// outward normal where it meets a piece (the top where the normal points more up than
// along the walk, else the front or the back), or Face::Umbrella on the canopy.
class OutlineBody final : public BodyShape {
public:
    OutlineBody(BodyOutline outline, double breadth, std::optional<Umbrella> umbrella = std::nullopt);

    SideBounds Bounds() const override { return m_bounds; }
    double Breadth() const override { return m_breadth; }
    double SideArea() const override { return m_outline.Area(); }
    bool Contains(SideVector point) const override;
    std::optional<Contact> FirstContact(SideVector from, SideVector move) const override;
    // Where the rain moving along `direction` has come through the canopy or a piece of
    // the outline on its way.
    bool InShelter(SideVector point, SideVector direction) const override;
    // The canopy, where it is the bounds' top.
    std::optional<Face> FaceAtTop(double x) const override;

    const BodyOutline& Outline() const { return m_outline; }

private:
    BodyOutline m_outline;
    double m_breadth;
    std::optional<Umbrella> m_umbrella;
    double m_canopyCentre; // m, over the middle of the outline's bounds
    SideBounds m_bounds;   // the outline's and the canopy's together
    std::vector<Extent> m_extents; // each piece's, in the outline's order
    std::vector<std::size_t> m_highestFirst; // the pieces by their tops, highest first
    // Each polygon's edges laid out flat for the path test, a corner and the outward
    // normal (the same arithmetic as experiment::FirstContact, without its indirections);
    // for an ellipse none (begin == end).
    struct Edge {
        double ax = 0.0;
        double ay = 0.0;
        double nx = 0.0;
        double ny = 0.0;
    };
    std::vector<Edge> m_edges;
    std::vector<std::size_t> m_edgesBegin; // per piece, into m_edges; one more at the end

    bool PieceContact(std::size_t piece, OutlinePoint from, OutlinePoint move, experiment::PieceContact& contact) const;

    SideBounds ComputeBounds() const;
};

} // namespace experiment
