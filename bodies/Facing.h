#pragma once

#include "bodies/Vec3.h"

#include <cmath>

namespace bodies {

// Which way a piece of a body's surface faces, for the water by face: up (top), along
// the walk (front), against it (back), or across it (side), by the largest component of
// its outward normal, the top taking ties with the others and the front and back taking
// ties with the side.
enum class Facing { Front, Top, Back, Side };

inline Facing FacingOf(Vec3 normal)
{
    const double ax = std::abs(normal.x);
    const double ay = std::abs(normal.y);
    if (normal.z >= ax && normal.z >= ay)
        return Facing::Top;
    if (ay > ax)
        return Facing::Side;
    return normal.x >= 0.0 ? Facing::Front : Facing::Back;
}

} // namespace bodies
