#include "tools/sweep/PhysicalOptions.h"

#include "bodies/BodyFile.h"
#include "bodies/BuiltInBodies.h"
#include "rain/DropSizeDistribution.h"
#include "settings/FormatNumber.h"
#include "tools/sweep/OptionReaders.h"

namespace sweep {
namespace {

// The body's side-view shape, lean and umbrella as given.
void ReadShape(WaterSettings& water, const std::string* shape, const std::string* lean, const std::string* umbrella)
{
    if (shape) {
        water.shape = GivenAs(ReadBodyShape(*shape), *shape);
    }
    if (lean) {
        water.lean = GivenAs(ReadLean(*lean), WithoutBlanks(*lean));
    }
    if (umbrella) {
        const ValueList list = ReadList("--umbrella", *umbrella, false);
        if (list.values.size() != 2 || !(list.values[0] > 0.0) || !(list.values[1] > 0.0))
            throw UsageError("--umbrella: give the half-width and the height in metres, both above 0 (such as "
                             "0.5,2), not " + *umbrella);
        water.umbrella = GivenAs(experiment::Umbrella{list.values[0], list.values[1]}, WithoutBlanks(*umbrella));
    }
}

// A body in 3-D: --body-file's, or the walker or the runner of --body's height. Refuses
// --body beside a file (the file's sizes hold) and a side-view shape or lean beside either.
void ReadBody3D(WaterSettings& water, const std::string* file, const std::string* shape, bool bodyGiven,
                bool leanGiven)
{
    const bool builtIn = shape && bodies::BuiltInNamed(*shape);
    if (!file && !builtIn)
        return;
    if (file && shape)
        throw UsageError("--body-file: the file is the body; give no --body-shape with it");
    if (file && bodyGiven)
        throw UsageError("--body-file: the file's sizes hold; give no --body with it");
    if (leanGiven)
        throw UsageError("--lean: a body in 3-D leans by its own joints; give no --lean with it");
    if (file) {
        if (file->empty() || file->find_first_of(" \t\n") != std::string::npos)
            throw UsageError("--body-file: give a file's name without blanks, not \"" + *file + "\"");
        const bodies::BodyFileResult read = bodies::ReadBodyFile(*file);
        if (!read.body)
            throw UsageError("--body-file " + *file + ": " + read.error);
        water.body3d = GivenAs(std::make_shared<const bodies::Body3D>(*read.body), *file);
        water.body3dOption = "--body-file";
        return;
    }
    water.body3d = GivenAs(std::make_shared<const bodies::Body3D>(
                               bodies::BuiltIn(*bodies::BuiltInNamed(*shape), water.body.value.height)),
                           *shape);
    water.body3dOption = "--body-shape";
}

// "marshall-palmer" or one diameter, mm.
double ReadDropSize(const std::string& text)
{
    if (text == "marshall-palmer")
        return 0.0;
    const std::string usage = "--drop-size: give marshall-palmer or one diameter in mm, not " + text;
    double size = 0.0;
    try {
        const ValueList list = ReadList("--drop-size", text, false);
        if (list.values.size() != 1)
            throw UsageError(usage);
        size = list.values.front();
    } catch (const UsageError&) {
        throw UsageError(usage);
    }
    // 0 would read as the spectrum; the spectrum itself stops at 6 mm, as real drops do
    // (larger ones break up as they fall).
    if (!(size >= experiment::kLeastDropMm && size <= experiment::kLargestDropMm))
        throw UsageError("--drop-size: one diameter must be " + FormatNumber(experiment::kLeastDropMm) + " to " +
                         FormatNumber(experiment::kLargestDropMm) + " mm (or marshall-palmer), not " + text);
    return size;
}

// Simulated drops per m^2 of the side view.
double ReadDensity(const std::string& text)
{
    const std::string usage = "--density: give 1 to 100000 simulated drops per m^2, not " + text;
    double value = 0.0;
    try {
        const ValueList list = ReadList("--density", text, false);
        if (list.values.size() != 1)
            throw UsageError(usage);
        value = list.values.front();
    } catch (const UsageError&) {
        throw UsageError(usage);
    }
    if (!(value >= 1.0 && value <= 100000.0))
        throw UsageError(usage);
    return value;
}

// H,W,B: the body's height, depth along the walk and breadth across it, m.
experiment::BoxSize ReadBody(const std::string& text)
{
    const ValueList list = ReadList("--body", text, false);
    if (list.values.size() != 3)
        throw UsageError("--body: give height,depth,breadth in metres (such as 1.7,0.25,0.43), not " + text);
    return experiment::BoxSize{list.values[0], list.values[1], list.values[2]};
}

} // namespace

WaterSettings ReadWaterSettings(const CommandLineTexts& texts)
{
    WaterSettings water;
    water.rainRate = ReadList("--rain-rate", texts.Text("--rain-rate"), false);
    water.crossWind = ReadList("--cross-wind", texts.Text("--cross-wind"), false);
    const std::string& dropSize = texts.Text("--drop-size");
    water.dropSize = {ReadDropSize(dropSize), dropSize == "marshall-palmer" ? dropSize : WithoutBlanks(dropSize),
                      texts.Given("--drop-size")};
    const std::string& body = texts.Text("--body");
    water.body = {ReadBody(body), WithoutBlanks(body), texts.Given("--body")};
    const std::string& distance = texts.Text("--distance");
    water.distance = {ReadPositive("--distance", distance, "m"), WithoutBlanks(distance), texts.Given("--distance")};
    const std::string* shape = texts.IfGiven("--body-shape");
    ReadBody3D(water, texts.IfGiven("--body-file"), shape, texts.Given("--body"), texts.Given("--lean"));
    const bool sideView = !water.body3d.value || water.body3dOption == "--body-file";
    ReadShape(water, sideView ? shape : nullptr, texts.IfGiven("--lean"), texts.IfGiven("--umbrella"));
    if (const std::string* density = texts.IfGiven("--density")) {
        water.density = GivenAs(ReadDensity(*density), WithoutBlanks(*density));
    }
    return water;
}

} // namespace sweep
