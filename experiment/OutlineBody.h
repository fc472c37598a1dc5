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
    // The hull of the pieces' and the canopy's shadows, cast up to the level along the
    // steepest and the shallowest paths: a piece's lowest label less the slope x the
    // height is concave in the slope (the least of lines, or a line less a hypot), its
    // highest convex, so over the slopes between they are at their extremes at the ends.
    LevelStretch ReachAtLevel(double level, double lowSlope, double highSlope) const override;
    // The least over the pieces and the canopy of the height from which the steepest path
    // through the side reaches them: a path of slope s from height y at a distance K from
    // a corner at height h meets it at y = h + K / s, which falls as s grows (for an
    // ellipse too), so that no slope up to the steepest enters lower and still meets it.
    double LowestSideEntry(double side, double steepest) const override;

    const BodyOutline& Outline() const { return m_outline; }

private:
    BodyOutline m_outline;
    double m_breadth;
    std::optional<Umbrella> m_umbrella;
    double m_canopyCentre; // m, over the middle of the outline's bounds
    SideBounds m_bounds;   // the outline's and the canopy's together
    // The pieces laid out flat for the path test, highest first, each with its extent
    // and what the test needs of it precomputed: a polygon's edges (a corner and the
    // outward normal), an ellipse's centre and the reciprocals of its semi-axes.
    struct Edge {
        double ax = 0.0;
        double ay = 0.0;
        double nx = 0.0;
        double ny = 0.0;
    };
    struct FlatPiece {
        Extent extent;
        std::size_t edgesBegin = 0; // into m_edges; begin == end for an ellipse
        std::size_t edgesEnd = 0;
        OutlinePoint centre;        // the ellipse's
        double perSemiX = 0.0;      // 1/m
        double perSemiY = 0.0;      // 1/m
    };
    std::vector<FlatPiece> m_pieces;
    std::vector<Edge> m_edges;
    // By the height a path starts at, in kStartBins even bins up to the bounds' top: how
    // many of the pieces, from the highest, lie wholly above the bin (the path test
    // starts after them, instead of passing each over by its extent).
    static constexpr int kStartBins = 64;
    std::vector<std::size_t> m_startAfter;
    double m_binsPerMetre = 0.0;

    [[gnu::always_inline]] bool PolygonContact(const FlatPiece& piece, OutlinePoint from, OutlinePoint move,
                        experiment::PieceContact& contact) const;

    SideBounds ComputeBounds() const;
};

} // namespace experiment
