#include "BodyOutline.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace experiment {

BodyOutline::BodyOutline(std::vector<ConvexPiece> pieces) : m_pieces(std::move(pieces))
{
    m_bounds = Extent{INFINITY, -INFINITY, INFINITY, -INFINITY};
    for (const ConvexPiece& piece : m_pieces) {
        const Extent extent = ExtentOf(piece);
        m_bounds.left = std::min(m_bounds.left, extent.left);
        m_bounds.right = std::max(m_bounds.right, extent.right);
        m_bounds.bottom = std::min(m_bounds.bottom, extent.bottom);
        m_bounds.top = std::max(m_bounds.top, extent.top);
    }
}

double BodyOutline::Area() const
{
    double area = 0.0;
    for (const ConvexPiece& piece : m_pieces)
        area += experiment::Area(piece);
    return area;
}

bool BodyOutline::Contains(OutlinePoint point) const
{
    return std::any_of(m_pieces.begin(), m_pieces.end(),
                       [point](const ConvexPiece& piece) { return experiment::Contains(piece, point); });
}

BodyOutline BoxOutline(double height, double depth)
{
    return BodyOutline({ConvexPolygon{{{0.0, 0.0}, {depth, 0.0}, {depth, height}, {0.0, height}}}});
}

BodyOutline LeaningBoxOutline(double height, double depth, double leanRadians)
{
    // Up the body (sin a, cos a) and from its back to its front (cos a, -sin a), from the
    // lower front corner; then moved so that the lowest corner is on the ground and the
    // hindmost at x = 0.
    const double sine = std::sin(leanRadians);
    const double cosine = std::cos(leanRadians);
    const OutlinePoint up{height * sine, height * cosine};
    const OutlinePoint back{-depth * cosine, depth * sine};
    std::vector<OutlinePoint> corners{{0.0, 0.0}, up, {up.x + back.x, up.y + back.y}, back};
    // Counter-clockwise from the front corner: front-bottom, front-top, back-top, back-bottom.
    double left = INFINITY;
    double bottom = INFINITY;
    for (const OutlinePoint& corner : corners) {
        left = std::min(left, corner.x);
        bottom = std::min(bottom, corner.y);
    }
    for (OutlinePoint& corner : corners)
        corner = OutlinePoint{corner.x - left, corner.y - bottom};
    return BodyOutline({ConvexPolygon{std::move(corners)}});
}

BodyOutline EllipseOutline(double height, double depth)
{
    return BodyOutline({AxisEllipse{{depth / 2.0, height / 2.0}, depth / 2.0, height / 2.0}});
}

BodyOutline FigureOutline(double height, double depth)
{
    // Heights as fractions of the stature, depths of the chest's depth (see the header).
    constexpr double kAnkle = 0.039;
    constexpr double kKnee = 0.285;
    constexpr double kHip = 0.530;
    constexpr double kChest = 0.720;
    constexpr double kShoulder = 0.818;
    constexpr double kChin = 0.870;
    constexpr double kHeadLength = 0.76;
    const auto at = [height, depth](double x, double y) { return OutlinePoint{x * depth, y * height}; };
    std::vector<ConvexPiece> pieces;
    // Foot: heel at the back, toes at the front, the ankle's joint over its back half.
    pieces.push_back(ConvexPolygon{{at(0.0, 0.0), at(1.0, 0.0), at(1.0, 0.010), at(0.55, kAnkle),
                                    at(0.20, kAnkle), at(0.0, 0.020)}});
    // Shank, widening to the calf and knee; thigh, widening to the hip.
    pieces.push_back(ConvexPolygon{{at(0.20, kAnkle), at(0.55, kAnkle), at(0.70, kKnee), at(0.28, kKnee)}});
    pieces.push_back(ConvexPolygon{{at(0.28, kKnee), at(0.70, kKnee), at(0.86, kHip), at(0.10, kHip)}});
    // Trunk: buttocks at the back, the chest its deepest at nipple height.
    pieces.push_back(ConvexPolygon{{at(0.0, kHip), at(0.88, kHip), at(1.0, kChest), at(0.90, kShoulder),
                                    at(0.12, kShoulder), at(0.0, kChest)}});
    pieces.push_back(ConvexPolygon{{at(0.35, kShoulder), at(0.75, kShoulder), at(0.75, kChin), at(0.35, kChin)}});
    // Head: from the chin to the top of the head, resting on the neck.
    const double headHalfHeight = (1.0 - kChin) / 2.0 * height;
    pieces.push_back(AxisEllipse{at(0.55, kChin + (1.0 - kChin) / 2.0), kHeadLength / 2.0 * depth, headHalfHeight});
    return BodyOutline(std::move(pieces));
}

BodyOutline BoxOrLeaningOutline(double height, double depth, double leanRadians)
{
    return leanRadians == 0.0 ? BoxOutline(height, depth) : LeaningBoxOutline(height, depth, leanRadians);
}

namespace {

const BodyShapeEntry& EntryOf(BodyShapeKind kind)
{
    for (const BodyShapeEntry& entry : kBodyShapes)
        if (entry.kind == kind)
            return entry;
    return kBodyShapes.front(); // not reached: a kind is made only with its line in the list
}

} // namespace

BodyOutline OutlineOf(BodyShapeKind kind, double height, double depth, double leanRadians)
{
    return EntryOf(kind).outline(height, depth, leanRadians);
}

std::string_view ShapeName(BodyShapeKind kind)
{
    return EntryOf(kind).name;
}

std::optional<BodyShapeKind> ShapeNamed(std::string_view name)
{
    for (const BodyShapeEntry& entry : kBodyShapes)
        if (entry.name == name)
            return entry.kind;
    return std::nullopt;
}

std::optional<BodyShapeKind> ShapeNumbered(int number)
{
    if (number < 0 || static_cast<std::size_t>(number) >= kBodyShapes.size())
        return std::nullopt;
    return kBodyShapes[static_cast<std::size_t>(number)].kind;
}

std::string ShapeNameList(bool glossed)
{
    std::string list;
    for (std::size_t i = 0; i < kBodyShapes.size(); ++i) {
        if (i > 0)
            list += i + 1 == kBodyShapes.size() ? " or " : ", ";
        list += kBodyShapes[i].name;
        if (glossed && !kBodyShapes[i].gloss.empty())
            list += std::string(" (") + std::string(kBodyShapes[i].gloss) + ")";
    }
    return list;
}

} // namespace experiment
