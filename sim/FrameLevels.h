#pragma once

// Grey levels of the frame's pixels; the grey colour table makes a pixel value its own
// level.
inline constexpr unsigned char kBackgroundLevel = 255; // an empty cell
inline constexpr unsigned char kDropLevel = 128;       // a cell holding a drop
inline constexpr unsigned char kPersonLevel = 0;
