#pragma once

#include <cstdint>

// Where the drops went, counted over a simulation's life for whoever watches it (tests,
// tools). Every drop the refill placed is, at the end of any step, in the grid or in
// exactly one of the other three counts.
struct DropLedger {
    std::int64_t placed = 0;    // by the refill
    std::int64_t leftField = 0; // fell out of the grid
    std::int64_t merged = 0;    // landed on another drop and became one with it
    std::int64_t collected = 0; // met the person's body
};
