#pragma once

#include "RainParams.h"

// What one step runs with from the rain parameters, which the dialog's thread may change
// at any moment: read once at the top of the step and handed down, so that the rain's move
// and the person's sweep see the same fall.
struct StepInputs {
    int elapsedMs = 0;      // the step's interval, ms
    double rainSpeed = 0.0; // fall speed, m/s
    int rainAmount = 0;     // drops per refilled row, percent of the width

    static StepInputs Read(const RainParams& params, int elapsedMs)
    {
        return StepInputs{elapsedMs, params.rainSpeed.Load(), params.rainAmount.Load()};
    }

    // How far every drop falls in this step, pixels (fractional): m/s times ms is mm.
    double FallPx(double pxPerMm) const { return pxPerMm * rainSpeed * elapsedMs; }
};
