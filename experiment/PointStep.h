#pragma once

#include "SweepPlan.h"
#include "sim/Person.h"
#include "sim/StepInputs.h"

namespace experiment {

// What a step at a point runs with, and the body it moves: the models reckon the fall, the
// drift and the person's rectangle with the simulation's own arithmetic.
inline StepInputs PointStepInputs(const PointSettings& point, int stepMs)
{
    return StepInputs{stepMs, point.rainSpeed, point.rainAmount, point.windSpeed, false};
}
inline Person PointBody(const PointSettings& point)
{
    const PersonSize size = PersonSizeFor(point.width);
    return Person(size.widthPx, size.heightPx, point.width, point.height);
}

} // namespace experiment
