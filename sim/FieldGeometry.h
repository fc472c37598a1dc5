#pragma once

#include "Person.h"
#include "RainParams.h"
#include "Scale.h"

// The scale of a field and the person's size on it: pixels per millimetre, and the body's
// height and width in pixels. Prepare takes it from the parameters for the view's width;
// the models of a crossing reckon with the same numbers.
struct FieldGeometry {
    double pxPerMm = 0.0;   // m/s times ms is mm, times this is pixels
    int personHeightPx = 0; // pixels
    int personWidthPx = 0;  // pixels

    // What the parameters give a view `width` pixels wide: the field's sceneWidth metres
    // over the width, and a person personHeight metres tall, a quarter of that wide.
    static FieldGeometry For(int width, const RainParams& params)
    {
        const int heightPx = Person::HeightPxFor(width, params.sceneWidth, params.personHeight);
        return FieldGeometry{PxPerMmFor(width, params.sceneWidth), heightPx, Person::WidthPxFor(heightPx)};
    }
};
