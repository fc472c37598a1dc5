#pragma once

#include <cmath>

namespace bodies {

// A point or a direction in the walker's frame, metres: x along the walk, y across it
// (to the walker's left), z up from the ground.
struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
inline Vec3 operator*(double s, Vec3 a) { return {s * a.x, s * a.y, s * a.z}; }
inline double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(Vec3 a) { return std::sqrt(Dot(a, a)); }

// A rotation as its matrix, rows first.
struct Rotation {
    double m[3][3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};

    Vec3 Apply(Vec3 v) const
    {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    // The inverse, which for a rotation is the transpose.
    Vec3 ApplyInverse(Vec3 v) const
    {
        return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
                m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
    }
};

inline Rotation operator*(const Rotation& a, const Rotation& b)
{
    Rotation r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
    return r;
}

// The rotation by `radians` about the unit `axis`, by the right-hand rule (Rodrigues).
Rotation RotationAbout(Vec3 axis, double radians);

// A rigid placement: a point p of the rest pose goes to rotation(p) + shift.
struct Placement {
    Rotation rotation;
    Vec3 shift;

    Vec3 Apply(Vec3 p) const { return rotation.Apply(p) + shift; }
    Vec3 ApplyInverse(Vec3 p) const { return rotation.ApplyInverse(p - shift); }
};

// `outer` after `inner`: p goes to outer(inner(p)).
inline Placement Then(const Placement& inner, const Placement& outer)
{
    return Placement{outer.rotation * inner.rotation, outer.Apply(inner.shift)};
}

} // namespace bodies
