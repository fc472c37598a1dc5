#pragma once

#include "bodies/BodyOutline.h"
#include "experiment/BoxBody.h"
#include "bodies/Body3D.h"
#include "bodies/ShapeTheory.h" // Umbrella
#include "settings/SpelledValue.h"
#include "settings/ValueList.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace sweep {

// The name the command line of a CSV header starts with.
inline constexpr const char* kToolName = "showerwalk-sweep";

// Simulated drops per m^2 of the side view: the noise of the simulation and its cost
// follow it, the real rain does not.
inline constexpr int kLeastDensity = 1;
inline constexpr int kMostDensity = 100'000;
inline constexpr int kDefaultDensity = 1000;

// --drop-size's word for the Marshall-Palmer spectrum, the default.
inline constexpr const char* kMarshallPalmer = "marshall-palmer";

// The physical mode's settings, present when a rain rate chooses it: real rain, a box body
// in metres, a walk of a distance; the texts as typed, for the command line.
struct WaterSettings {
    ValueList rainRate;  // mm/h
    ValueList crossWind; // m/s across the walk
    SpelledValue<double> dropSize{0.0, kMarshallPalmer}; // one diameter, mm; 0: the Marshall-Palmer spectrum
    SpelledValue<experiment::BoxSize> body{{}, "1.7,0.25,0.43"}; // m
    SpelledValue<double> distance{100.0, "100"};           // m
    // The body's shape, a forward lean of the box, an umbrella (radius 0: none). Only
    // what was given goes into the command line, so that a box's sweep reads as before.
    SpelledValue<experiment::BodyShapeKind> shape{experiment::BodyShapeKind::Box, "box"};
    SpelledValue<double> lean{0.0, "0"}; // degrees
    SpelledValue<experiment::Umbrella> umbrella;
    // A body in 3-D in place of the box: the walker or the runner of --body's height
    // (--body-shape walker|runner), or a body file's (--body-file); its text and the
    // option that gave it, for the command line. None: the side-view body above.
    SpelledValue<std::shared_ptr<const bodies::Body3D>> body3d;
    std::string body3dOption;
    // Simulated drops per m^2 of the side view; in the command line only when given.
    SpelledValue<double> density{kDefaultDensity, std::to_string(kDefaultDensity)};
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
    SpelledValue<experiment::BodyShapeKind> shape{experiment::BodyShapeKind::Box, "box"};
    SpelledValue<double> lean{0.0, "0"}; // degrees
    // The physical mode; rainSpeed, amount, width and height are then not used.
    std::optional<WaterSettings> water;

    // The command line that runs this sweep again, every setting spelled out.
    std::string CommandLine() const;
};

} // namespace sweep
