#include "BoxBody.h"

#include "sim/ClipToSlab.h"

namespace experiment {

bool BoxBody::Contains(SideVector point) const
{
    return point.x >= 0.0 && point.x <= m_size.depth && point.y >= 0.0 && point.y <= m_size.height;
}

std::optional<Contact> BoxBody::FirstContact(SideVector from, SideVector move) const
{
    // The path's times within the box's columns and within its rows, each clipped alone,
    // so that the later entry tells the face it came through.
    double x0 = 0.0;
    double x1 = 1.0;
    double y0 = 0.0;
    double y1 = 1.0;
    if (!ClipToSlab(from.x, move.x, 0.0, m_size.depth, x0, x1) ||
        !ClipToSlab(from.y, move.y, 0.0, m_size.height, y0, y1))
        return std::nullopt;
    const double enter = x0 > y0 ? x0 : y0;
    const double leave = x1 < y1 ? x1 : y1;
    if (enter > leave)
        return std::nullopt;
    Contact contact;
    contact.t = enter;
    if (x0 > y0)
        contact.face = move.x < 0.0 ? Face::Front : Face::Back;
    return contact;
}

} // namespace experiment
