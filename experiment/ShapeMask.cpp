#include "ShapeMask.h"

#include <cmath>
#include <numbers>

namespace experiment {

namespace {

// Whole pixels that hold an extent, without the one more a rounding error above a whole
// number would add (the upright box's 40.000000000000007).
int WholePixels(double extent)
{
    return static_cast<int>(std::ceil(extent - 1e-9));
}

} // namespace

BodyOutline PixelOutline(BodyShapeKind kind, double leanDegrees, int widthPx, int heightPx)
{
    return OutlineOf(kind, heightPx, widthPx, leanDegrees * std::numbers::pi / 180.0);
}

BodyMask ShapeMask(BodyShapeKind kind, double leanDegrees, int widthPx, int heightPx)
{
    const BodyOutline outline = PixelOutline(kind, leanDegrees, widthPx, heightPx);
    const Extent bounds = outline.Bounds();
    return BodyMask::Sample(WholePixels(bounds.right), WholePixels(bounds.top),
                            [&outline](double x, double y) { return outline.Contains(OutlinePoint{x, y}); });
}

} // namespace experiment
