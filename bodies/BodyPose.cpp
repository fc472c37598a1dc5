#include "bodies/BodyPose.h"

#include <cmath>

namespace bodies {

double StridePhase(double walkedM, double strideM)
{
    const double cycles = walkedM / strideM;
    return cycles - std::floor(cycles);
}

std::vector<Placement> PoseAt(const Body3D& body, double phase)
{
    std::vector<Placement> pose(body.parts.size());
    for (std::size_t i = 0; i < body.parts.size(); ++i) {
        const BodyPart& part = body.parts[i];
        const Placement own = part.joint ? part.joint->PlacementAt(phase) : Placement{};
        pose[i] = part.parent < 0 ? own : Then(own, pose[static_cast<std::size_t>(part.parent)]);
    }
    return pose;
}

Bounds3 PoseBounds(const Body3D& body, const std::vector<Placement>& pose)
{
    Bounds3 bounds = PlacedBounds(body.parts.front().shape, pose.front());
    for (std::size_t i = 1; i < body.parts.size(); ++i)
        bounds = Join(bounds, PlacedBounds(body.parts[i].shape, pose[i]));
    return bounds;
}

Bounds3 StrideBounds(const Body3D& body, int samples, double slack)
{
    Bounds3 bounds = PoseBounds(body, PoseAt(body, 0.0));
    for (int k = 1; k < samples; ++k)
        bounds = Join(bounds, PoseBounds(body, PoseAt(body, static_cast<double>(k) / samples)));
    const Vec3 grow{slack, slack, slack};
    return Bounds3{bounds.low - grow, bounds.high + grow};
}

} // namespace bodies
