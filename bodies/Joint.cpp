#include "bodies/Joint.h"

#include <numbers>

namespace bodies {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

} // namespace

double Joint::AngleDegAt(double phase) const
{
    double angle = angleDeg;
    for (std::size_t n = 0; n < swingDeg.size(); ++n) {
        const double harmonic = static_cast<double>(n + 1);
        const double shift = n < phaseDeg.size() ? phaseDeg[n] : 0.0;
        angle += swingDeg[n] * std::sin(2.0 * std::numbers::pi * harmonic * phase + shift * kRadiansPerDegree);
    }
    return angle;
}

Placement Joint::PlacementAt(double phase) const
{
    // p -> R (p - point) + point.
    Placement placement;
    placement.rotation = RotationAbout(axis, AngleDegAt(phase) * kRadiansPerDegree);
    placement.shift = point - placement.rotation.Apply(point);
    return placement;
}

} // namespace bodies
