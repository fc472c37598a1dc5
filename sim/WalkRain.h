#pragma once

#include "StepInputs.h"
#include "WalkResult.h"

#include <bit>
#include <cstdint>

// The rain a walk's steps ran with, for its result: the last step's, and whether two of
// them differed (a slider moved during the walk).
struct WalkRain {
    StepInputs last;      // the last step's
    bool seen = false;    // a step of this walk has run
    bool changed = false; // two of its steps differed

    void Restart()
    {
        seen = false;
        changed = false;
    }

    void Note(const StepInputs& inputs)
    {
        if (seen) {
            // Bit for bit, so that a NaN speed held throughout counts as unchanged.
            const bool sameSpeed = std::bit_cast<std::uint64_t>(inputs.rainSpeed)
                                == std::bit_cast<std::uint64_t>(last.rainSpeed);
            const bool sameWind = std::bit_cast<std::uint64_t>(inputs.windSpeed)
                               == std::bit_cast<std::uint64_t>(last.windSpeed);
            if (!sameSpeed || !sameWind || inputs.rainAmount != last.rainAmount)
                changed = true;
        }
        last = inputs;
        seen = true;
    }

    // The rain fields of a finished walk's result.
    void Fill(WalkResult& walk) const
    {
        walk.rainSpeed = last.rainSpeed;
        walk.rainAmount = last.rainAmount;
        walk.windSpeed = last.windSpeed;
        walk.rainChanged = changed;
    }
};
