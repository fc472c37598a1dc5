#pragma once

#include "RainParams.h"

// How the rain moves in one step, in pixels: what the rain's move does and what the person
// reckons with when it meets the rain.
struct RainMotion {
    double fallPx = 0.0;  // down (fractional)
    double driftPx = 0.0; // sideways, positive to the right (the way the person walks)
    // The rain is slanted (there is wind, or the slanted collision is asked for): the
    // person meets it by the drops' paths relative to the body, not by the vertical sweep.
    bool slanted = false;
};

// What one step runs with from the rain parameters, which the dialog's thread may change
// at any moment: read once at the top of the step and handed down, so that the rain's move
// and the person's sweep see the same fall.
struct StepInputs {
    int elapsedMs = 0;      // the step's interval, ms
    double rainSpeed = 0.0; // fall speed, m/s
    int rainAmount = 0;     // drops per refilled row, percent of the width
    double windSpeed = 0.0; // horizontal speed of the rain, m/s; positive: a tail wind
    bool slantedCollisionAlways = false;

    static StepInputs Read(const RainParams& params, int elapsedMs)
    {
        return StepInputs{elapsedMs, params.rainSpeed.Load(), params.rainAmount.Load(), params.windSpeed.Load(),
                          params.slantedCollisionAlways};
    }

    // How far every drop falls in this step, pixels (fractional): m/s times ms is mm.
    double FallPx(double pxPerMm) const { return pxPerMm * rainSpeed * elapsedMs; }
    // How far the wind carries every drop sideways in this step, pixels.
    double DriftPx(double pxPerMm) const { return pxPerMm * windSpeed * elapsedMs; }
    // Without wind the rain falls straight down, whatever the scale (even one that is not
    // a number): the step without wind is kept to the bit.
    bool Windless() const { return windSpeed == 0.0; }

    RainMotion Motion(double pxPerMm) const
    {
        const bool windless = Windless();
        return RainMotion{FallPx(pxPerMm), windless ? 0.0 : DriftPx(pxPerMm), !windless || slantedCollisionAlways};
    }
};
