#include "LeanCheck.h"

#include <cmath>
#include <sstream>
#include <string>

namespace experiment {

namespace {

std::string Show(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

} // namespace

std::optional<Refusal> CheckLean(BodyShapeKind shape, double leanDegrees)
{
    if (!std::isfinite(leanDegrees) || std::abs(leanDegrees) > kMaxLeanDegrees)
        return Refusal{Setting::Lean, "lean must be at most 60 degrees either way, not " + Show(leanDegrees)};
    if (leanDegrees != 0.0 && shape != BodyShapeKind::Box)
        return Refusal{Setting::Lean, "a lean is for the box only, not the " + std::string(ShapeName(shape))};
    return std::nullopt;
}

} // namespace experiment
