#pragma once

// Pixels per millimetre on a view `width` pixels wide that shows a field `sceneWidth`
// metres wide: a speed in m/s times an interval in ms is millimetres, and this turns them
// into pixels. The simulation's scale and the models' are this one division.
inline double PxPerMmFor(int width, double sceneWidth)
{
    return width / (sceneWidth * 1000);
}
