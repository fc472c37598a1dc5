#pragma once

#include "bodies/Vec3.h"

#include <vector>

namespace bodies {

// A hinge between a part and its parent, in the rest pose's coordinates: the part turns
// by the right-hand rule about `axis` (a unit vector) through `point`, by
//   theta(tau) = angle + sum_n swing[n] sin(2 pi (n + 1) tau + phase[n])  degrees
// at stride phase tau (0 to 1). A constant tilt (a runner's lean) is a joint with no swing.
struct Joint {
    Vec3 point;
    Vec3 axis{0.0, 1.0, 0.0};
    double angleDeg = 0.0;
    std::vector<double> swingDeg;
    std::vector<double> phaseDeg; // as long as swingDeg

    double AngleDegAt(double phase) const;
    // The joint's own placement at `phase`, about its point and axis as given.
    Placement PlacementAt(double phase) const;
};

} // namespace bodies
