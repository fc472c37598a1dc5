#pragma once

#include "SharedValue.h"

// What the simulation is run with. The dialog holds one, and the simulation a copy.
struct RainParams {
    double sceneWidth = 10.0;  // width of the field in metres; the view's full width
    // Fall speed of the drops in m/s, and drops per refilled pixel row in percent of the
    // field's width (at most 100). The dialog's thread writes these into the running
    // simulation's copy while its worker reads them, so they are published atomically.
    SharedValue<double> rainSpeed = 4.5;
    SharedValue<int> rainAmount = 5;
    double personSpeed = 10.0; // walking speed in m/s; BeginWalk replaces it
    double personHeight = 1.7; // metres
    int personHeightPx = 40;   // pixels; Initialize recomputes it from the view's width
    int personWidthPx = 10;    // pixels; Initialize recomputes it
    int periodMs = 10;         // the simulation worker's period, ms
    // Horizontal speed of the rain in m/s: positive blows the way the person walks (a tail
    // wind), negative against it (a head wind). At 0 the rain falls straight down and the
    // step is the one without wind, to the bit. Written at any time, like the rain speed.
    SharedValue<double> windSpeed = 0.0;
    // The person meets the rain through the collision for slanted rain even when there is
    // no wind, so that the two can be compared; set before the steps run.
    bool slantedCollisionAlways = false;
};
