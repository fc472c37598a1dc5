#pragma once

#include <cstdint>

// One cell of the rain grid, one per pixel of the view.
struct RainBlob {
    std::uint8_t occupied = 0; // 1 while a drop is in this cell
    // The drop's exact horizontal position in pixels (column 0 at the left): its column
    // when it is placed. Without wind nothing changes it; with wind the rain's move adds
    // the drift to it and puts the drop in the column of x, and the person meets the drop
    // by the path that ends at (x, y).
    double x = 0.0;
    // The drop's exact vertical position in pixels (row 0 at the top). It carries the
    // fraction a whole-row cell cannot, so that slow drops still move over several steps.
    double y = 0.0;
};
