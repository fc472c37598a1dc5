#pragma once

#include "bodies/BodyOutline.h"
#include "experiment/BoxBody.h"
#include "bodies/Body3D.h"
#include "settings/ValueList.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace sweep {

// The name the command line of a CSV header starts with.
inline constexpr const char* kToolName = "showerwalk-sweep";

// The physical mode's settings, present when a rain rate chooses it: real rain, a box body
// in metres, a walk of a distance; the texts as typed, for the command line.
struct WaterSettings {
    ValueList rainRate;        // mm/h
    ValueList crossWind;       // m/s across the walk
    double dropDiameter = 0.0; // mm; 0: the Marshall-Palmer spectrum
    std::string dropSizeText = "marshall-palmer";
    experiment::BoxSize body;
    std::string bodyText = "1.7,0.25,0.43";
    double distance = 100.0; // m
    std::string distanceText = "100";
    // The body's shape, a forward lean of the box, an umbrella (radius 0: none). Only
    // what was given goes into the command line, so that a box's sweep reads as before.
    experiment::BodyShapeKind shape = experiment::BodyShapeKind::Box;
    bool shapeGiven = false;
    double lean = 0.0; // degrees
    std::string leanText;
    double umbrellaRadius = 0.0; // m
    double umbrellaHeight = 0.0; // m
    std::string umbrellaText;
    // A body in 3-D in place of the box: the walker or the runner of --body's height
    // (--body-shape walker|runner), or a body file's (--body-file); the option and its
    // text as given, for the command line. None: the side-view body above.
    std::shared_ptr<const bodies::Body3D> body3d;
    std::string body3dOption;
    std::string body3dText;
    // Simulated drops per m^2 of the side view; in the command line only when given.
    double density = 1000.0;
    std::string densityText;
};

// What decides a sweep's rows, as numbers (the tool reads them from its command line,
// the sweep window from its boxes). Everything here goes into the CSV header's command
// line; nothing else does (threads, outputs, progress), so that the same rows come with
// the same header however they were produced.
struct SweepSettings {
    ValueList speed;      // person, m/s
    ValueList rainSpeed;  // m/s
    ValueList wind;       // m/s, positive: a tail wind
    ValueList amount;     // drops per refilled row, percent of the width
    ValueList width;      // pixels
    std::optional<ValueList> height; // pixels; none: the dialog's proportions
    int repeats = 10;
    std::uint64_t seed = 1;
    int stepMs = 20;
    // The pixel mode's person: its shape and a forward lean of the box, degrees; only what
    // was given goes into the command line, so that a box's sweep reads as before. (The
    // physical mode keeps its own in WaterSettings.)
    experiment::BodyShapeKind shape = experiment::BodyShapeKind::Box;
    bool shapeGiven = false;
    double lean = 0.0;
    std::string leanText;
    // The physical mode; rainSpeed, amount, width and height are then not used.
    std::optional<WaterSettings> water;

    // The command line that runs this sweep again, every setting spelled out.
    std::string CommandLine() const;
};

} // namespace sweep
