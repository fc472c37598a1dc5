#pragma once

#include "rain/DropSizeDistribution.h"
#include "WaterPoint.h"

#include <array>

namespace experiment {

// The continuous count in water for a box, mL, summed over the size classes, with
// T = distance / speed and every class's water in the air and flux:
//  - front (the wind slower than the walker) or back (faster): water x h b |v - s| T,
//    the air the face sweeps through relative to the rain;
//  - top: flux x w b T, whatever the speed of the walk or the wind;
//  - side: water x h w |c| T, what a cross wind drives onto one side face.
// Rain is taken to fall everywhere along the walk, so nothing depends on where the walk
// starts or ends.
struct BoxWater {
    double front = 0.0;
    double top = 0.0;
    double back = 0.0;
    double side = 0.0;
    double umbrella = 0.0; // what an umbrella catches, not on the body (not in Total)
    // A body in 3-D only: the same water by part (head, torso, arms, legs), mL.
    std::array<double, 4> byPart{};

    double Total() const { return front + top + back + side; }
};

BoxWater PredictBoxWater(const WaterPoint& point, const DropSizeDistribution& rain);
BoxWater PredictBoxWater(const WaterPoint& point);

} // namespace experiment
