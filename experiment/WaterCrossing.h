#pragma once

#include "BodyShape.h"
#include "DropDraw.h"
#include "DropRandom.h"
#include "DropSizeDistribution.h"
#include "WaterPoint.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <queue>
#include <vector>

namespace experiment {

// The water one crossing took, mL, by face. The side is not simulated: the side view
// cannot show a cross wind, and for a box the water it drives onto the side face is
// exactly the water in the air x the side's area x |cross wind| x the walk's time.
struct WaterTaken {
    double front = 0.0;
    double top = 0.0;
    double back = 0.0;
    double side = 0.0; // computed, not simulated
    double umbrella = 0.0; // caught by an umbrella, not on the body (not in Total)
    // A body in 3-D only (where the side is simulated too): the water by part, mL, as
    // bodies::PartGroup (head, torso, arms, legs).
    std::array<double, 4> byPart{};
    long long drops = 0;   // simulated drops met
    double seconds = 0.0;  // walked, s
    bool finished = false; // false: cancelled on the way

    double Total() const { return front + top + back + side; }
};

// One crossing of real rain, in the body's frame of the side view: a Poisson field of
// simulated drops at `dropsPerM2`, drifting with the wind, each drop standing for the same
// volume of water, the water in the air x the body's breadth / dropsPerM2 (so the density
// sets only the sampling noise). A continuous spectrum (Marshall-Palmer) gives every drop
// its own diameter and fall speed (DropDraw: in the air by the water, through the
// window's top by the flux); a rain given as size classes (one size) is a rain of its own
// for every class, superposed, each at dropsPerM2 x its share of the water.
//
// The rain is held in a window around the body: its bounds and `margin` metres behind,
// in front and above, down to the ground. At the start the window is filled everywhere
// but inside the body. In each step the rain moves by (wind - speed, -fall) x the step;
// what enters the window in the step is placed first, where the move brings it in (the
// parallelograms behind the window's upwind side and its top, exact in x and y), so the
// density is the class's whatever the step; then every drop's straight path over the
// step is tested against the body (BodyShape::FirstContact): a drop met is water on that
// face and leaves, one that leaves the window (downwind or into the ground) can never
// meet the body again. Nothing is rounded to a grid and the path test is the same at
// every wind, so the expected water is exactly the continuous count whatever the step.
//
// A spectrum's crossing samples only the rain that can meet the body, with the same
// distribution: its window has no margin unless told (the body's bounds), every drop is
// placed where its path enters them, and its path over the rest of the walk is tested
// once, when it is placed (through the window's top and its upwind side only where some
// fall speed of the spectrum can carry a drop on to the body, BodyShape::ReachAtLevel and
// LowestSideEntry): a drop that will meet the body is kept only as the time and
// the face of its contact, credited in the step it falls in; one that will not is never
// held. A body every path into whose bounds meets it at once through the side it came in
// (the box) needs no drop placed at all: the counts through the top and the upwind side
// are its water. So a crossing costs what its drops met cost, at any step. Size classes
// (one size) keep the stepwise window 0.1 m around the body that their kept results were
// drawn with.
class WaterCrossing {
public:
    static constexpr double kDefaultMargin = 0.1; // m

    WaterCrossing(const BodyShape& body, const DropSizeDistribution& rain, const WaterPoint& walk, double dropsPerM2,
                  std::uint64_t seed, std::optional<double> margin = std::nullopt);

    // Steps of `stepSeconds` (the last one shorter, so that the walk lasts exactly
    // distance / speed) until the walk is done, looking at `cancel` before every step.
    // A spectrum's contacts are credited as they are found (only Step keeps them to
    // their time), so a cancelled walk's water is not a prefix of the walk's.
    WaterTaken Cross(double stepSeconds, const std::atomic<bool>* cancel = nullptr);

    // One step of `seconds`, for tests and watchers; water goes into Taken().
    void Step(double seconds);
    const WaterTaken& Taken() const { return m_taken; }

    // The window and each class's drops now, for tests.
    struct Window {
        double left = 0.0;
        double right = 0.0;
        double top = 0.0;
    };
    Window Area() const { return m_window; }
    std::size_t ClassCount() const { return m_classes.size(); }
    // Size classes only: a spectrum holds no drops, only contacts to come.
    const std::vector<SideVector>& Drops(std::size_t sizeClass) const { return m_classes[sizeClass].drops; }
    std::size_t PendingContacts() const { return m_pending.size(); }
    double DensityOf(std::size_t sizeClass) const { return m_classes[sizeClass].density; }
    double MillilitresPerDrop() const { return m_dropMl; }

private:
    struct ClassRain {
        double fallSpeed = 0.0; // m/s
        double density = 0.0;   // simulated drops per m^2 of the side view
        std::vector<SideVector> drops;
    };
    // A spectrum's drop that will meet the body: when (s from the walk's start) and where.
    struct PendingContact {
        double time = 0.0;
        Face face = Face::Top;
        bool operator>(const PendingContact& other) const { return time > other.time; }
    };

    void Fill(ClassRain& rain);
    void PlaceEntering(ClassRain& rain, SideVector move);
    void Move(ClassRain& rain, SideVector move);
    LevelStretch TopEntries() const;
    double SideFloor() const;
    void FillSpectrum();
    void PlaceEnteringSpectrum(double seconds);
    void Follow(SideVector drop, double fallSpeed, double start, double horizon, double stepEnd);
    void Meet(Face face);

    const BodyShape& m_body;
    double m_wind;
    double m_speed;
    double m_crossWindWater; // mL per second on the side face
    double m_distance;
    Window m_window;
    double m_dropMl = 0.0; // mL of water each simulated drop stands for
    std::vector<ClassRain> m_classes;
    bool m_spectrum = false;
    std::optional<DropDraw> m_draw; // the spectrum's, unless counts alone serve
    double m_levelSpeed = 0.0;      // m/s, the spectrum's flux over its water in the air
    double m_acrossTime = 0.0;      // s per m along the walk, 1 / (wind - speed); 0 if none
    double m_spectrumDensity = 0.0; // simulated drops per m^2 of the side view
    LevelStretch m_topEntries;      // m, where on the window's top entering drops can meet the body
    double m_sideFloor = 0.0;       // m, below which drops entering the upwind side cannot
    bool m_countsOnly = false;      // the box with no margin: counts, no drops
    bool m_creditAtOnce = false;    // a whole walk: contacts credited when found
    std::priority_queue<PendingContact, std::vector<PendingContact>, std::greater<>> m_pending;
    DropRandom m_random;
    WaterTaken m_taken;
};

} // namespace experiment
