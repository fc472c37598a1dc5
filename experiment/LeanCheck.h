#pragma once

#include "bodies/BodyOutline.h"
#include "Refusal.h"

#include <optional>

namespace experiment {

// Past this the leaning box's toes and head no longer make a walking body, degrees
// either way.
inline constexpr double kMaxLeanDegrees = 60.0;

// Why a lean cannot be: beyond 60 degrees either way, or on a shape other than the box
// (an ellipse or a figure has no faces to tip). Both modes check a body's lean here, so
// the pixel and the physical sweeps refuse the same leans in the same words.
std::optional<Refusal> CheckLean(BodyShapeKind shape, double leanDegrees);

} // namespace experiment
