#pragma once

#include "rain/DropDraw.h"
#include "rain/DropRandom.h"
#include "rain/DropSizeDistribution.h"
#include "WaterCrossing.h"
#include "WaterPoint.h"
#include "bodies/Body3D.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

namespace experiment {

// One crossing of real rain by a body in 3-D whose limbs swing: WaterCrossing's method
// in three dimensions. The rain is a Poisson field of simulated drops in a box around the
// body (its bounds over the whole stride, `margin` metres more on every side but the
// ground), each drop with its own fall speed, moving at (wind - speed, cross wind, -fall)
// in the body's frame and standing for the water in the air / `dropsPerM3` of it. A
// continuous spectrum draws every drop's diameter (DropDraw: in the air by the water,
// through the top by the flux); a rain of size classes draws a class the same way, by its
// water or its flux. What a step's move brings in is placed first, where it enters (the
// slabs behind the box's upwind faces, which every drop crosses at the same horizontal
// speed, and its top, which each crosses at its own fall), so the density is the rain's
// at every step.
//
// The parts move too. Over a step each drop's path is taken relative to each part: its
// start in the part's frame at the start of the step and its end in the part's frame at
// the end, joined by a straight line there, so that a limb swinging into the rain meets
// more of it than one swinging away (a step is cut into pieces of at most
// kLongestPieceSeconds, so the straight line stays within a millimetre or two of the
// true curve for a runner's foot). The part the path meets first takes the drop: its
// water goes to the part's group and to the face its surface there faces, simulated for
// every face, the sides in a cross wind too. A drop met below the ground, or that leaves
// the box, can never reach the body.
class BodyCrossing {
public:
    static constexpr double kDefaultMargin = 0.1;         // m
    static constexpr double kLongestPieceSeconds = 0.005; // s

    // `body` with its umbrella as a part, if any (CarriedBody).
    BodyCrossing(const bodies::Body3D& body, const DropSizeDistribution& rain, const WaterPoint& walk,
                 double dropsPerM3, std::uint64_t seed, double margin = kDefaultMargin);

    WaterTaken Cross(double stepSeconds, const std::atomic<bool>* cancel = nullptr);
    void Step(double seconds);
    const WaterTaken& Taken() const { return m_taken; }
    double MillilitresPerDrop() const { return m_dropMl; }

private:
    struct Drop {
        bodies::Vec3 at;
        double fall = 0.0; // m/s
    };

    // A fall speed drawn as the rain's water (in the air) or its flux (through a level).
    double FallInAir();
    double FallThroughLevel();
    bodies::Vec3 Velocity(double fall) const { return {m_horizontal.x, m_horizontal.y, -fall}; }
    void Fill();
    void PlaceEntering(double seconds);
    void Move(double seconds, const std::vector<bodies::Placement>& endPose);
    void Piece(double seconds);
    bool Inside(bodies::Vec3 p) const;

    const bodies::Body3D& m_body;
    double m_speed;
    double m_distance;
    bodies::Bounds3 m_window;
    double m_dropMl = 0.0;
    double m_time = 0.0; // s since the start
    std::vector<bodies::Placement> m_pose; // now
    std::vector<bodies::Bounds3> m_reach;  // each part's bounds over the current piece
    bodies::Vec3 m_horizontal; // (wind - speed, cross wind, 0), m/s
    double m_density = 0.0;    // simulated drops per m^3
    double m_levelSpeed = 0.0; // m/s: the flux over the water in the air
    std::optional<DropDraw> m_draw; // a continuous spectrum's; none: size classes
    std::vector<double> m_classFalls;  // the classes' fall speeds
    std::vector<double> m_byWater;     // and their cumulative shares of the water
    std::vector<double> m_byFlux;      // and of the flux
    std::vector<Drop> m_drops;
    DropRandom m_random;
    WaterTaken m_taken;
};

} // namespace experiment
