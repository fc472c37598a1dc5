#pragma once

#include "bodies/BodyOutline.h"
#include "sim/BodyMask.h"

namespace experiment {

// A body shape in the pixel mode: its side view in pixels (the person's height and width
// in pixels standing for the outline's height and depth, so that the upright box is the
// rectangle), and the cells it covers.

// The outline of `kind` (a forward lean of `leanDegrees` on the box) of heightPx x widthPx,
// in pixels: x from its back, y up from the ground.
BodyOutline PixelOutline(BodyShapeKind kind, double leanDegrees, int widthPx, int heightPx);

// Its cells: every cell whose centre the outline covers, in the frame of its bounds
// (rounded up to whole pixels; a leaning box is wider and lower than the upright one).
BodyMask ShapeMask(BodyShapeKind kind, double leanDegrees, int widthPx, int heightPx);

} // namespace experiment
