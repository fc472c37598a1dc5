#include "OutlineBody.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace experiment {

namespace {

Face FaceOf(OutlinePoint normal, SideVector move)
{
    // Chosen without branches, since a random drop's face is unpredictable: the top where
    // the normal points more up than along the walk, else front or back by its side; a
    // path that starts inside (a zero normal) by where it came from.
    const bool inside = normal.x == 0.0 && normal.y == 0.0;
    const bool top = inside ? std::abs(move.y) >= std::abs(move.x) : normal.y > std::abs(normal.x);
    const bool front = inside ? move.x < 0.0 : normal.x > 0.0;
    static_assert(static_cast<int>(Face::Front) == 0 && static_cast<int>(Face::Top) == 1 &&
                  static_cast<int>(Face::Back) == 2);
    return static_cast<Face>(top ? 1 : front ? 0 : 2);
}

} // namespace

OutlineBody::OutlineBody(BodyOutline outline, double breadth, std::optional<Umbrella> umbrella)
    : m_outline(std::move(outline)), m_breadth(breadth), m_umbrella(umbrella),
      m_canopyCentre((m_outline.Bounds().left + m_outline.Bounds().right) / 2.0)
{
    m_bounds = ComputeBounds();
    const std::vector<ConvexPiece>& pieces = m_outline.Pieces();
    std::vector<std::size_t> highestFirst;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        highestFirst.push_back(i);
    std::stable_sort(highestFirst.begin(), highestFirst.end(), [&pieces](std::size_t a, std::size_t b) {
        return ExtentOf(pieces[a]).top > ExtentOf(pieces[b]).top;
    });
    for (const std::size_t i : highestFirst) {
        FlatPiece flat;
        flat.extent = ExtentOf(pieces[i]);
        flat.edgesBegin = m_edges.size();
        if (const auto* polygon = std::get_if<ConvexPolygon>(&pieces[i])) {
            const std::size_t n = polygon->corners.size();
            for (std::size_t k = 0; k < n; ++k) {
                const OutlinePoint a = polygon->corners[k];
                const OutlinePoint b = polygon->corners[k + 1 < n ? k + 1 : 0];
                m_edges.push_back(Edge{a.x, a.y, b.y - a.y, a.x - b.x});
            }
        } else {
            const AxisEllipse& ellipse = std::get<AxisEllipse>(pieces[i]);
            flat.centre = ellipse.centre;
            flat.perSemiX = 1.0 / ellipse.semiX;
            flat.perSemiY = 1.0 / ellipse.semiY;
        }
        flat.edgesEnd = m_edges.size();
        m_pieces.push_back(flat);
    }
    m_binsPerMetre = m_bounds.top > 0.0 ? kStartBins / m_bounds.top : 0.0;
    for (int bin = 0; bin < kStartBins; ++bin) {
        const double binTop = (bin + 1) / m_binsPerMetre; // m
        std::size_t above = 0;
        while (above < m_pieces.size() && m_pieces[above].extent.bottom > binTop)
            ++above;
        m_startAfter.push_back(above);
    }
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

inline bool OutlineBody::PolygonContact(const FlatPiece& piece, OutlinePoint from, OutlinePoint move,
                                 experiment::PieceContact& contact) const
{
    // Cyrus-Beck, as for any convex polygon: the path's times inside every edge's half
    // plane, intersected. Written without branches on the drop's numbers (a random drop's
    // path makes them unpredictable) and without a division but the last: each edge's
    // time, -num / den, is kept as a fraction over |den| and compared by cross products,
    // so that the few multiplications of an edge are all it costs.
    double enterNum = 0.0; // the latest entry so far, enterNum / enterDen, from t = 0
    double enterDen = 1.0;
    double leaveNum = 1.0; // the earliest exit so far, leaveNum / leaveDen, from t = 1
    double leaveDen = 1.0;
    double normalX = 0.0;
    double normalY = 0.0;
    bool outside = false; // parallel to an edge and beyond it
    for (std::size_t i = piece.edgesBegin; i < piece.edgesEnd; ++i) {
        const Edge& edge = m_edges[i];
        // Inside where normal . (p - a) <= 0; along the path that is num + t den <= 0.
        const double num = edge.nx * (from.x - edge.ax) + edge.ny * (from.y - edge.ay);
        const double den = edge.nx * move.x + edge.ny * move.y;
        outside = outside || (den == 0.0 && num > 0.0);
        const bool enters = den < 0.0;
        const bool leaves = den > 0.0;
        const double timeNum = enters ? num : -num; // the edge's time, timeNum / timeDen
        const double timeDen = std::abs(den);
        const bool later = enters && timeNum * enterDen > enterNum * timeDen;
        const bool earlier = leaves && timeNum * leaveDen < leaveNum * timeDen;
        enterNum = later ? timeNum : enterNum;
        enterDen = later ? timeDen : enterDen;
        normalX = later ? edge.nx : normalX;
        normalY = later ? edge.ny : normalY;
        leaveNum = earlier ? timeNum : leaveNum;
        leaveDen = earlier ? timeDen : leaveDen;
    }
    if (outside || enterNum * leaveDen > leaveNum * enterDen)
        return false;
    contact.t = enterNum / enterDen;
    contact.normal = OutlinePoint{normalX, normalY};
    return true;
}

namespace {

// As experiment::FirstContact for an ellipse, with the semi-axes' reciprocals taken once.
bool EllipseContact(OutlinePoint centre, double perSemiX, double perSemiY, OutlinePoint from, OutlinePoint move,
                    experiment::PieceContact& contact)
{
    // In units of the semi-axes the ellipse is the unit circle: |p + t d|^2 = 1.
    const double px = (from.x - centre.x) * perSemiX;
    const double py = (from.y - centre.y) * perSemiY;
    const double dx = move.x * perSemiX;
    const double dy = move.y * perSemiY;
    const double c = px * px + py * py - 1.0;
    if (c <= 0.0) {
        contact = experiment::PieceContact{0.0, {0.0, 0.0}};
        return true;
    }
    const double a = dx * dx + dy * dy;
    const double b = px * dx + py * dy;
    if (a == 0.0 || b >= 0.0)
        return false; // standing still, or moving away from the centre while outside
    const double discriminant = b * b - a * c;
    if (discriminant < 0.0)
        return false;
    // The smaller root, written so that it loses no digits when c is small.
    const double t = c / (-b + std::sqrt(discriminant));
    if (t > 1.0)
        return false;
    contact.t = t;
    contact.normal = OutlinePoint{(px + t * dx) * perSemiX, (py + t * dy) * perSemiY};
    return true;
}

} // namespace

std::optional<Face> OutlineBody::FaceAtTop(double x) const
{
    if (m_umbrella && m_umbrella->height == m_bounds.top && std::abs(x - m_canopyCentre) <= m_umbrella->radius)
        return Face::Umbrella;
    return std::nullopt;
}

LevelStretch OutlineBody::ReachAtLevel(double level, double lowSlope, double highSlope) const
{
    LevelStretch reach{INFINITY, -INFINITY};
    for (const double slope : {lowSlope, highSlope}) {
        // A line of label l crosses the level at l + slope x level.
        const double up = slope * level;
        for (const ConvexPiece& piece : m_outline.Pieces()) {
            const Span span = RainSpan(piece, slope);
            reach.from = std::min(reach.from, span.low + up);
            reach.to = std::max(reach.to, span.high + up);
        }
        if (m_umbrella) {
            const double shift = slope * (level - m_umbrella->height);
            reach.from = std::min(reach.from, m_canopyCentre - m_umbrella->radius + shift);
            reach.to = std::max(reach.to, m_canopyCentre + m_umbrella->radius + shift);
        }
    }
    return reach;
}

double OutlineBody::LowestSideEntry(double side, double steepest) const
{
    if (!(steepest > 0.0))
        return 0.0;
    const double perSlope = 1.0 / steepest; // m fallen per m along the walk
    double lowest = INFINITY;
    const auto corner = [&](OutlinePoint point) {
        lowest = std::min(lowest, point.y + std::abs(point.x - side) * perSlope);
    };
    for (const ConvexPiece& piece : m_outline.Pieces()) {
        if (const auto* polygon = std::get_if<ConvexPolygon>(&piece)) {
            for (const OutlinePoint point : polygon->corners)
                corner(point);
        } else {
            // The tangent path: the centre's height less the slope's support of the ellipse.
            const AxisEllipse& ellipse = std::get<AxisEllipse>(piece);
            const double reach = std::abs(ellipse.centre.x - side) - std::hypot(ellipse.semiX, steepest * ellipse.semiY);
            lowest = std::min(lowest, ellipse.centre.y + reach * perSlope);
        }
    }
    if (m_umbrella) {
        corner(OutlinePoint{m_canopyCentre - m_umbrella->radius, m_umbrella->height});
        corner(OutlinePoint{m_canopyCentre + m_umbrella->radius, m_umbrella->height});
    }
    return std::max(lowest, 0.0);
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
    // The first contact so far as plain numbers (an optional built up field by field and
    // copied out whole stalls on its own stores).
    bool met = false;
    double firstT = 0.0;
    OutlinePoint firstNormal{0.0, 0.0};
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
    const double bin = std::clamp(reach.top * m_binsPerMetre, 0.0, kStartBins - 1.0);
    const auto first = m_pieces.begin() + static_cast<std::ptrdiff_t>(m_startAfter[static_cast<std::size_t>(bin)]);
    for (auto piece = first; piece != m_pieces.end(); ++piece) {
        // The pieces come by their tops, so once the path ends above one's top it ends
        // above every one after it.
        const Extent& extent = piece->extent;
        if (reach.bottom > extent.top)
            break;
        // One branch for the four sides (each alone as unpredictable as all together).
        if ((reach.right < extent.left) | (reach.left > extent.right) | (reach.top < extent.bottom) |
            (reach.bottom > extent.top))
            continue;
        experiment::PieceContact contact;
        const bool meets = piece->edgesBegin == piece->edgesEnd
            ? EllipseContact(piece->centre, piece->perSemiX, piece->perSemiY, start, path, contact)
            : PolygonContact(*piece, start, path, contact);
        // The earlier contact kept, by selection rather than a branch on the drop.
        const bool earlier = meets & (!met | (contact.t < firstT));
        met = met | meets;
        firstT = earlier ? contact.t : firstT;
        firstNormal.x = earlier ? contact.normal.x : firstNormal.x;
        firstNormal.y = earlier ? contact.normal.y : firstNormal.y;
        const Extent shorter = reachTo(firstT);
        reach = met ? shorter : reach;
    }
    if (!met)
        return std::nullopt;
    return Contact{firstT, FaceOf(firstNormal, move)};
}

} // namespace experiment
