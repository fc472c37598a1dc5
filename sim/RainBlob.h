#pragma once

#include <cstdint>

// One cell of the rain grid, one per pixel of the view.
struct RainBlob {
    std::uint8_t occupied = 0; // 1 while a drop is in this cell
    double x = 0.0;            // the drop's column, set when it is placed; informational
    // The drop's exact vertical position in pixels (row 0 at the top). It carries the
    // fraction a whole-row cell cannot, so that slow drops still move over several steps.
    double y = 0.0;
};
