#include "OutlineBody.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace experiment {

namespace {

Face FaceOf(OutlinePoint normal, SideVector move)
{
    if (normal.x == 0.0 && normal.y == 0.0) // inside from the start: by where it came from
        return std::abs(move.y) >= std::abs(move.x) ? Face::Top : move.x < 0.0 ? Face::Front : Face::Back;
    if (normal.y > std::abs(normal.x))
        return Face::Top;
    return normal.x > 0.0 ? Face::Front : Face::Back;
}

} // namespace

OutlineBody::OutlineBody(BodyOutline outline, double breadth, std::optional<Umbrella> umbrella)
    : m_outline(std::move(outline)), m_breadth(breadth), m_umbrella(umbrella),
      m_canopyCentre((m_outline.Bounds().left + m_outline.Bounds().right) / 2.0)
{
    m_bounds = ComputeBounds();
    for (const ConvexPiece& piece : m_outline.Pieces())
        m_extents.push_back(ExtentOf(piece));
    for (std::size_t i = 0; i < m_extents.size(); ++i)
        m_highestFirst.push_back(i);
    std::stable_sort(m_highestFirst.begin(), m_highestFirst.end(),
                     [this](std::size_t a, std::size_t b) { return m_extents[a].top > m_extents[b].top; });
    for (const ConvexPiece& piece : m_outline.Pieces()) {
        m_edgesBegin.push_back(m_edges.size());
        if (const auto* polygon = std::get_if<ConvexPolygon>(&piece)) {
            const std::size_t n = polygon->corners.size();
            for (std::size_t i = 0; i < n; ++i) {
                const OutlinePoint a = polygon->corners[i];
                const OutlinePoint b = polygon->corners[i + 1 < n ? i + 1 : 0];
                m_edges.push_back(Edge{a.x, a.y, b.y - a.y, a.x - b.x});
            }
        }
    }
    m_edgesBegin.push_back(m_edges.size());
}

SideBounds OutlineBody::ComputeBounds() const
{
    const Extent extent = m_outline.Bounds();
    SideBounds bounds{extent.left, extent.right, extent.top};
    if (m_umbrella) {
        bounds.back = std::min(bounds.back, m_canopyCentre - m_umbrella->radius);
        bounds.front = std::max(bounds.front, m_canopyCentre + m_umbrella->radius);
        bounds.top = std::max(bounds.top, m_umbrella->height);
    }
    return bounds;
}

bool OutlineBody::Contains(SideVector point) const
{
    return m_outline.Contains(OutlinePoint{point.x, point.y});
}

bool OutlineBody::InShelter(SideVector point, SideVector direction) const
{
    if (direction.y >= 0.0)
        return false;
    // Back up the path to above everything: through the canopy, or through a piece of
    // the outline that overhangs the point (under a person's chin or chest).
    const double rise = Bounds().top + 1.0 - point.y;
    if (rise <= 0.0)
        return false;
    const SideVector back{-direction.x * rise / -direction.y, rise};
    if (m_umbrella && point.y < m_umbrella->height) {
        const double x = point.x + back.x * (m_umbrella->height - point.y) / rise;
        if (std::abs(x - m_canopyCentre) <= m_umbrella->radius)
            return true;
    }
    for (const ConvexPiece& piece : m_outline.Pieces()) {
        experiment::PieceContact contact;
        if (experiment::FirstContact(piece, OutlinePoint{point.x, point.y}, OutlinePoint{back.x, back.y}, contact))
            return true;
    }
    return false;
}

bool OutlineBody::PieceContact(std::size_t piece, OutlinePoint from, OutlinePoint move,
                               experiment::PieceContact& contact) const
{
    const std::size_t begin = m_edgesBegin[piece];
    const std::size_t end = m_edgesBegin[piece + 1];
    if (begin == end)
        return experiment::FirstContact(m_outline.Pieces()[piece], from, move, contact);
    // Cyrus-Beck, as for any convex polygon: the path's times inside every edge's half
    // plane, intersected; written without branches on the drop's numbers (a random
    // drop's path makes them unpredictable, and a mispredicted branch costs more than
    // the edge's arithmetic), to the same times and normal as the branching form.
    double enter = 0.0;
    double leave = 1.0;
    double normalX = 0.0;
    double normalY = 0.0;
    bool outside = false; // parallel to an edge and beyond it
    for (std::size_t i = begin; i < end; ++i) {
        const Edge& edge = m_edges[i];
        const double num = edge.nx * (from.x - edge.ax) + edge.ny * (from.y - edge.ay);
        const double den = edge.nx * move.x + edge.ny * move.y;
        const bool parallel = den == 0.0;
        outside = outside || (parallel && num > 0.0);
        const double t = -num / (parallel ? 1.0 : den);
        const bool enters = !parallel && den < 0.0;
        const bool later = enters && t > enter;
        enter = later ? t : enter;
        normalX = later ? edge.nx : normalX;
        normalY = later ? edge.ny : normalY;
        leave = (!parallel && !enters && t < leave) ? t : leave;
    }
    if (outside || enter > leave)
        return false;
    contact.t = enter;
    contact.normal = OutlinePoint{normalX, normalY};
    return true;
}

std::optional<Face> OutlineBody::FaceAtTop(double x) const
{
    if (m_umbrella && m_umbrella->height == m_bounds.top && std::abs(x - m_canopyCentre) <= m_umbrella->radius)
        return Face::Umbrella;
    return std::nullopt;
}

std::optional<Contact> OutlineBody::FirstContact(SideVector from, SideVector move) const
{
    // Most paths of a step pass well clear of the body: their box misses its bounds.
    const SideBounds bounds = m_bounds;
    if (std::max(from.x, from.x + move.x) < bounds.back || std::min(from.x, from.x + move.x) > bounds.front ||
        std::min(from.y, from.y + move.y) > bounds.top)
        return std::nullopt;
    // The canopy is above every piece: a path through it meets it before anything else.
    if (m_umbrella && move.y < 0.0 && from.y >= m_umbrella->height && from.y + move.y <= m_umbrella->height) {
        const double t = (from.y - m_umbrella->height) / -move.y;
        const double x = from.x + t * move.x;
        if (std::abs(x - m_canopyCentre) <= m_umbrella->radius)
            return Contact{t, Face::Umbrella};
    }
    std::optional<Contact> first;
    const OutlinePoint start{from.x, from.y};
    const OutlinePoint path{move.x, move.y};
    // The pieces from the highest down, and once one is met only the path up to it is
    // looked at: the pieces below it are then mostly passed over by their extents.
    const auto reachTo = [from, move](double t) {
        const double x = from.x + t * move.x;
        const double y = from.y + t * move.y;
        return Extent{std::min(from.x, x), std::max(from.x, x), std::min(from.y, y), std::max(from.y, y)};
    };
    Extent reach = reachTo(1.0);
    for (const std::size_t i : m_highestFirst) {
        const Extent& extent = m_extents[i];
        if (reach.right < extent.left || reach.left > extent.right || reach.top < extent.bottom ||
            reach.bottom > extent.top)
            continue;
        experiment::PieceContact contact;
        if (!PieceContact(i, start, path, contact))
            continue;
        if (!first || contact.t < first->t) {
            first = Contact{contact.t, FaceOf(contact.normal, move)};
            reach = reachTo(contact.t);
        }
    }
    return first;
}

} // namespace experiment
