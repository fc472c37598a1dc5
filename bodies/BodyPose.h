#pragma once

#include "bodies/Body3D.h"

#include <vector>

namespace bodies {

// Stride phase of a walker `walkedM` metres along, 0 to 1.
double StridePhase(double walkedM, double strideM);

// Where each part is at stride phase `phase`: its parent's placement after its own
// joint's rotation, so that a joint's point and axis move with the parent, down the
// chain from the parts without a parent. Indices as in body.parts.
std::vector<Placement> PoseAt(const Body3D& body, double phase);

// Every part placed, at one phase.
Bounds3 PoseBounds(const Body3D& body, const std::vector<Placement>& pose);

// The bounds over a whole stride: the union of `samples` evenly spaced phases, grown by
// `slack` metres for the motion between them.
Bounds3 StrideBounds(const Body3D& body, int samples, double slack);

} // namespace bodies
