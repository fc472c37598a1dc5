#include "ConvexPiece.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace experiment {

namespace {


Span PolygonSpan(const ConvexPolygon& polygon, double slope)
{
    Span span{INFINITY, -INFINITY};
    for (const OutlinePoint& corner : polygon.corners) {
        const double label = corner.x - slope * corner.y;
        span.low = std::min(span.low, label);
        span.high = std::max(span.high, label);
    }
    return span;
}

// The support of x - slope y over the ellipse: its centre's label -+ the length of the
// direction (1, -slope) scaled by the semi-axes.
Span EllipseSpan(const AxisEllipse& ellipse, double slope)
{
    const double centre = ellipse.centre.x - slope * ellipse.centre.y;
    const double half = std::hypot(ellipse.semiX, slope * ellipse.semiY);
    return Span{centre - half, centre + half};
}

// Cyrus-Beck: the path's times inside every edge's half plane, intersected.
bool PolygonContact(const ConvexPolygon& polygon, OutlinePoint from, OutlinePoint move, PieceContact& contact)
{
    double enter = 0.0;
    double leave = 1.0;
    OutlinePoint enterNormal{0.0, 0.0};
    const std::size_t n = polygon.corners.size();
    for (std::size_t i = 0; i < n; ++i) {
        const OutlinePoint a = polygon.corners[i];
        const OutlinePoint b = polygon.corners[i + 1 < n ? i + 1 : 0]; // no division in the hot loop
        // Outward normal of a counter-clockwise edge: the edge turned clockwise.
        const OutlinePoint normal{b.y - a.y, a.x - b.x};
        // Inside where normal . (p - a) <= 0; along the path that is num + t den <= 0.
        const double num = normal.x * (from.x - a.x) + normal.y * (from.y - a.y);
        const double den = normal.x * move.x + normal.y * move.y;
        if (den == 0.0) {
            if (num > 0.0)
                return false;
            continue;
        }
        const double t = -num / den;
        if (den < 0.0) {
            if (t > enter) {
                enter = t;
                enterNormal = normal;
            }
        } else {
            leave = std::min(leave, t);
        }
        if (enter > leave)
            return false;
    }
    contact.t = enter;
    contact.normal = enterNormal;
    return true;
}

bool EllipseContact(const AxisEllipse& ellipse, OutlinePoint from, OutlinePoint move, PieceContact& contact)
{
    // In units of the semi-axes the ellipse is the unit circle: |p + t d|^2 = 1.
    const double px = (from.x - ellipse.centre.x) / ellipse.semiX;
    const double py = (from.y - ellipse.centre.y) / ellipse.semiY;
    const double dx = move.x / ellipse.semiX;
    const double dy = move.y / ellipse.semiY;
    const double c = px * px + py * py - 1.0;
    if (c <= 0.0) {
        contact = PieceContact{0.0, {0.0, 0.0}};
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
    const double hx = px + t * dx;
    const double hy = py + t * dy;
    contact.t = t;
    contact.normal = OutlinePoint{hx / ellipse.semiX, hy / ellipse.semiY};
    return true;
}

} // namespace

Span RainSpan(const ConvexPiece& piece, double slope)
{
    if (const auto* polygon = std::get_if<ConvexPolygon>(&piece))
        return PolygonSpan(*polygon, slope);
    return EllipseSpan(std::get<AxisEllipse>(piece), slope);
}

double Area(const ConvexPiece& piece)
{
    if (const auto* ellipse = std::get_if<AxisEllipse>(&piece))
        return std::numbers::pi * ellipse->semiX * ellipse->semiY;
    const auto& corners = std::get<ConvexPolygon>(piece).corners;
    double twice = 0.0; // the shoelace formula
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const OutlinePoint a = corners[i];
        const OutlinePoint b = corners[(i + 1) % corners.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2.0;
}

bool Contains(const ConvexPiece& piece, OutlinePoint point)
{
    if (const auto* ellipse = std::get_if<AxisEllipse>(&piece)) {
        const double x = (point.x - ellipse->centre.x) / ellipse->semiX;
        const double y = (point.y - ellipse->centre.y) / ellipse->semiY;
        return x * x + y * y <= 1.0;
    }
    const auto& corners = std::get<ConvexPolygon>(piece).corners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const OutlinePoint a = corners[i];
        const OutlinePoint b = corners[(i + 1) % corners.size()];
        if ((b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x) < 0.0)
            return false;
    }
    return true;
}

Extent ExtentOf(const ConvexPiece& piece)
{
    if (const auto* ellipse = std::get_if<AxisEllipse>(&piece))
        return Extent{ellipse->centre.x - ellipse->semiX, ellipse->centre.x + ellipse->semiX,
                      ellipse->centre.y - ellipse->semiY, ellipse->centre.y + ellipse->semiY};
    Extent extent{INFINITY, -INFINITY, INFINITY, -INFINITY};
    for (const OutlinePoint& corner : std::get<ConvexPolygon>(piece).corners) {
        extent.left = std::min(extent.left, corner.x);
        extent.right = std::max(extent.right, corner.x);
        extent.bottom = std::min(extent.bottom, corner.y);
        extent.top = std::max(extent.top, corner.y);
    }
    return extent;
}

bool FirstContact(const ConvexPiece& piece, OutlinePoint from, OutlinePoint move, PieceContact& contact)
{
    if (const auto* polygon = std::get_if<ConvexPolygon>(&piece))
        return PolygonContact(*polygon, from, move, contact);
    return EllipseContact(std::get<AxisEllipse>(piece), from, move, contact);
}

} // namespace experiment
