#include "bodies/Vec3.h"

namespace bodies {

Rotation RotationAbout(Vec3 axis, double radians)
{
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double k = 1.0 - c;
    const double x = axis.x;
    const double y = axis.y;
    const double z = axis.z;
    Rotation r;
    r.m[0][0] = c + x * x * k;
    r.m[0][1] = x * y * k - z * s;
    r.m[0][2] = x * z * k + y * s;
    r.m[1][0] = y * x * k + z * s;
    r.m[1][1] = c + y * y * k;
    r.m[1][2] = y * z * k - x * s;
    r.m[2][0] = z * x * k - y * s;
    r.m[2][1] = z * y * k + x * s;
    r.m[2][2] = c + z * z * k;
    return r;
}

} // namespace bodies
