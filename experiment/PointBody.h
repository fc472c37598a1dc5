#pragma once

#include "bodies/BodyShape.h"
#include "bodies/OutlineBody.h"
#include "rain/DropSizeDistribution.h"
#include "Refusal.h"
#include "WaterPoint.h"
#include "WaterTheory.h"

#include <memory>
#include <optional>
#include <string>

namespace experiment {

// The body a physical point crosses with, and the water its theory expects.

// The upright box without an umbrella: the crossing and the theory of the plain box.
bool IsPlainBox(const WaterPoint& point);

BodyOutline OutlineOf(const WaterPoint& point);
std::optional<Umbrella> UmbrellaOf(const WaterPoint& point);
// The plain box as a BoxBody, any other as an OutlineBody.
std::unique_ptr<BodyShape> BodyOf(const WaterPoint& point);

// The continuous count in water: the box formula for the plain box; for any other body
// the water of the rain lines it meets (PredictShapeWater) integrated over the spectrum's
// diameters (TheoryNodes), split among the faces by the face that each of 2048 lines
// evenly spread over its shadow meets first, and the canopy's.
BoxWater PredictPointWater(const WaterPoint& point, const DropSizeDistribution& rain);
// Its total alone, without the faces' shares: what a search for the least water needs.
double PredictPointTotal(const WaterPoint& point, const DropSizeDistribution& rain);

// What a person would see from walk to walk in this rain, as against the simulation's
// interval (the mean's sampling error over simulated drops that each carry a fixed
// volume): the real drops one walk meets, a Poisson count at every diameter, and the sd
// of the water they carry, sqrt(sum over diameters of the water met x one drop's volume)
// (a compound Poisson sum; the canopy's water not counted).
struct RealSpread {
    double drops = 0.0; // real drops met on the body, on average
    double sd = 0.0;    // mL
};
RealSpread PredictRealSpread(const WaterPoint& point, const DropSizeDistribution& rain);

// Why a point's shape cannot be: a lean beyond 60 degrees or on a shape other than the
// box, an umbrella without a radius or not above the body's top, as one line.
std::optional<Refusal> CheckBodyShape(const WaterPoint& point);

} // namespace experiment
