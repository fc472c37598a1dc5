#pragma once

#include "experiment/SweepPlan.h"

// Points on a small field (120 x 55 pixels, the dialog's proportions; the person 20 x 5
// pixels), where a step costs microseconds, so statistics over hundreds of crossings
// stay cheap.
inline experiment::PointSettings SmallPoint(double personSpeed, double rainSpeed, int rainAmount = 5)
{
    experiment::PointSettings point;
    point.personSpeed = personSpeed;
    point.rainSpeed = rainSpeed;
    point.rainAmount = rainAmount;
    point.width = 120;
    point.height = experiment::DialogHeightFor(120);
    return point;
}
