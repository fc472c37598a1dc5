#include "settings/PhysicalSettings.h"

#include "bodies/BodyFile.h"
#include "bodies/BuiltInBodies.h"
#include "rain/DropSizeDistribution.h"
#include "settings/CsvHeader.h" // ListLine
#include "settings/FormatNumber.h"

namespace sweep {
namespace {

// A setting always in the command line, as spelled.
template <class Value>
std::optional<OptionText> Always(const char* option, const SpelledValue<Value>& setting)
{
    return OptionText{option, setting.text};
}

// A setting in the command line only when given.
template <class Value>
std::optional<OptionText> IfGiven(const char* option, const SpelledValue<Value>& setting)
{
    if (!setting.given)
        return std::nullopt;
    return OptionText{option, setting.text};
}

// One value of a list option, refusing its own list's words for a usage of its own.
double ReadOne(const char* option, const std::string& text, const std::string& usage)
{
    try {
        const ValueList list = ReadList(option, text, false);
        if (list.values.size() == 1)
            return list.values.front();
    } catch (const SettingTextError&) {
    }
    throw SettingTextError(usage);
}

// "marshall-palmer" or one diameter, mm; 0 for the spectrum.
void ReadDropSize(const OptionTexts& texts, WaterSettings& water)
{
    const std::string& text = texts.Text("--drop-size");
    water.dropSize.given = texts.Given("--drop-size");
    if (text == kMarshallPalmer) {
        water.dropSize.value = 0.0;
        water.dropSize.text = text;
        return;
    }
    const double size =
        ReadOne("--drop-size", text, "--drop-size: give marshall-palmer or one diameter in mm, not " + text);
    // 0 would read as the spectrum; the spectrum itself stops at 6 mm, as real drops do
    // (larger ones break up as they fall).
    if (!(size >= experiment::kLeastDropMm && size <= experiment::kLargestDropMm))
        throw SettingTextError("--drop-size: one diameter must be " + FormatNumber(experiment::kLeastDropMm) +
                               " to " + FormatNumber(experiment::kLargestDropMm) + " mm (or marshall-palmer), not " +
                               text);
    water.dropSize.value = size;
    water.dropSize.text = WithoutBlanks(text);
}

// H,W,B: the body's height, depth along the walk and breadth across it, m.
void ReadBox(const OptionTexts& texts, WaterSettings& water)
{
    const std::string& text = texts.Text("--body");
    const ValueList list = ReadList("--body", text, false);
    if (list.values.size() != 3)
        throw SettingTextError("--body: give height,depth,breadth in metres (such as 1.7,0.25,0.43), not " + text);
    water.body = {experiment::BoxSize{list.values[0], list.values[1], list.values[2]}, WithoutBlanks(text),
                  texts.Given("--body")};
}

// A body in 3-D: --body-file's, or the walker or the runner of --body's height. Refuses
// --body beside a file (the file's sizes hold) and a side-view shape or lean beside either.
void ReadBody3D(const OptionTexts& texts, WaterSettings& water)
{
    const std::string* file = texts.IfGiven("--body-file");
    const std::string* shape = texts.IfGiven("--body-shape");
    const bool builtIn = shape && bodies::BuiltInNamed(*shape);
    if (!file && !builtIn)
        return;
    if (file && shape)
        throw SettingTextError("--body-file: the file is the body; give no --body-shape with it");
    if (file && texts.Given("--body"))
        throw SettingTextError("--body-file: the file's sizes hold; give no --body with it");
    if (texts.Given("--lean"))
        throw SettingTextError("--lean: a body in 3-D leans by its own joints; give no --lean with it");
    if (file) {
        if (file->empty() || file->find_first_of(" \t\n") != std::string::npos)
            throw SettingTextError("--body-file: give a file's name without blanks, not \"" + *file + "\"");
        const bodies::BodyFileResult read = bodies::ReadBodyFile(*file);
        if (!read.body)
            throw SettingTextError("--body-file " + *file + ": " + read.error);
        water.body3d = GivenAs(std::make_shared<const bodies::Body3D>(*read.body), *file);
        water.body3dOption = "--body-file";
        return;
    }
    water.body3d = GivenAs(
        std::make_shared<const bodies::Body3D>(bodies::BuiltIn(*bodies::BuiltInNamed(*shape), water.body.value.height)),
        *shape);
    water.body3dOption = "--body-shape";
}

void ReadDistance(const OptionTexts& texts, WaterSettings& water)
{
    const std::string& text = texts.Text("--distance");
    water.distance = {ReadPositive("--distance", text, "m"), WithoutBlanks(text), texts.Given("--distance")};
}

// The side view's shape; --body-shape named a body in 3-D instead unless a file is the body.
void ReadShape(const OptionTexts& texts, WaterSettings& water)
{
    const bool sideView = !water.body3d.value || water.body3dOption == "--body-file";
    if (sideView)
        ReadGivenShape(texts, water.shape);
}

void ReadUmbrella(const OptionTexts& texts, WaterSettings& water)
{
    const std::string* umbrella = texts.IfGiven("--umbrella");
    if (!umbrella)
        return;
    const ValueList list = ReadList("--umbrella", *umbrella, false);
    if (list.values.size() != 2 || !(list.values[0] > 0.0) || !(list.values[1] > 0.0))
        throw SettingTextError("--umbrella: give the half-width and the height in metres, both above 0 (such as "
                               "0.5,2), not " + *umbrella);
    water.umbrella = GivenAs(experiment::Umbrella{list.values[0], list.values[1]}, WithoutBlanks(*umbrella));
}

// Simulated drops per m^2 of the side view.
void ReadDensity(const OptionTexts& texts, WaterSettings& water)
{
    const std::string* text = texts.IfGiven("--density");
    if (!text)
        return;
    const std::string usage = "--density: give " + std::to_string(kLeastDensity) + " to " +
                              std::to_string(kMostDensity) + " simulated drops per m^2, not " + *text;
    const double value = ReadOne("--density", *text, usage);
    if (!(value >= kLeastDensity && value <= kMostDensity))
        throw SettingTextError(usage);
    water.density = GivenAs(value, WithoutBlanks(*text));
}

std::string BodyLine(const SweepSettings& settings)
{
    const WaterSettings& water = *settings.water;
    if (const std::shared_ptr<const bodies::Body3D>& body3d = water.body3d.value)
        return "# body: " + body3d->name + " in 3-D, " + std::to_string(body3d->parts.size()) +
               " parts on swinging joints, stride " + FormatNumber(body3d->strideM) +
               " m; water by part (head, torso, arms, legs) and every face simulated\n";
    return "# body: " + water.body.text + ", height, depth along the walk and breadth across it, m\n";
}

std::string CrossWindLines(const SweepSettings& settings)
{
    const WaterSettings& water = *settings.water;
    std::string lines = ListLine("cross_wind", water.crossWind, ", m/s across the walk");
    if (!water.body3d.value)
        lines += "# water_side_ml: computed, not simulated: water in the air x height x depth x |cross wind| x time\n";
    return lines;
}

// A list, always in the command line.
std::optional<OptionText> Listed(const char* option, const ValueList& list)
{
    return OptionText{option, list.text};
}

std::vector<PhysicalSetting> MakePhysicalSettings()
{
    using Point = experiment::WaterPoint;
    using Settings = SweepSettings;
    return {
        // The person's speed and (below) the wind are read among the lists every sweep holds.
        {.spell = [](const Settings& s) { return Listed("--speed", s.speed); },
         .headerLine = [](const Settings& s) { return ListLine("speed", s.speed, ", person, m/s"); }},
        {.read = [](const OptionTexts& texts,
                    WaterSettings& water) { water.rainRate = ReadList("--rain-rate", texts.Text("--rain-rate"), false); },
         .spell = [](const Settings& s) { return Listed("--rain-rate", s.water->rainRate); },
         .headerLine = [](const Settings& s) {
             return ListLine("rain_rate", s.water->rainRate, ", mm/h of water on level ground");
         }},
        {.read = ReadDropSize,
         .spell = [](const Settings& s) { return Always("--drop-size", s.water->dropSize); },
         .headerLine =
             [](const Settings& s) {
                 const WaterSettings& water = *s.water;
                 return "# drop_size: " + water.dropSize.text +
                        (water.dropSize.value > 0.0
                             ? ", mm, one size\n"
                             : ", N(D) = N0 exp(-4.1 R^-0.21 D) over 0.25 to 6 mm, N0 giving the rate\n");
             },
         .enter = [](const WaterSettings& water, Point& point) { point.dropDiameter = water.dropSize.value; }},
        // The box's sizes; a body file has its own, and the header says what the body is.
        {.read = ReadBox,
         .spell =
             [](const Settings& s) {
                 return s.water->body3dOption == "--body-file" ? std::nullopt : Always("--body", s.water->body);
             },
         .headerLine = BodyLine,
         .enter = [](const WaterSettings& water, Point& point) { point.body = water.body.value; }},
        {.read = ReadBody3D,
         .spell = [](const Settings& s) { return IfGiven(s.water->body3dOption.c_str(), s.water->body3d); },
         .enter = [](const WaterSettings& water, Point& point) { point.body3d = water.body3d.value; }},
        {.read = ReadDistance,
         .spell = [](const Settings& s) { return Always("--distance", s.water->distance); },
         .headerLine =
             [](const Settings& s) {
                 return "# distance: " + s.water->distance.text + ", m walked through rain that falls all along it\n";
             },
         .enter = [](const WaterSettings& water, Point& point) { point.distance = water.distance.value; }},
        {.read = ReadShape,
         .spell = [](const Settings& s) { return IfGiven("--body-shape", s.water->shape); },
         .enter = [](const WaterSettings& water, Point& point) { point.shape = water.shape.value; }},
        {.read = [](const OptionTexts& texts, WaterSettings& water) { ReadGivenLean(texts, water.lean); },
         .spell = [](const Settings& s) { return IfGiven("--lean", s.water->lean); },
         .enter = [](const WaterSettings& water, Point& point) { point.lean = water.lean.value; }},
        {.read = ReadUmbrella,
         .spell = [](const Settings& s) { return IfGiven("--umbrella", s.water->umbrella); },
         .enter =
             [](const WaterSettings& water, Point& point) {
                 point.umbrellaRadius = water.umbrella.value.radius;
                 point.umbrellaHeight = water.umbrella.value.height;
             }},
        // The plan's sampling, not a point's: the header says it with the plan's numbers.
        {.read = ReadDensity, .spell = [](const Settings& s) { return IfGiven("--density", s.water->density); }},
        {.spell = [](const Settings& s) { return Listed("--wind", s.wind); },
         .headerLine =
             [](const Settings& s) {
                 return ListLine("wind", s.wind, ", m/s along the walk, positive blowing the way the person walks");
             }},
        {.read = [](const OptionTexts& texts,
                    WaterSettings& water) { water.crossWind = ReadList("--cross-wind", texts.Text("--cross-wind"), false); },
         .spell = [](const Settings& s) { return Listed("--cross-wind", s.water->crossWind); },
         .headerLine = CrossWindLines},
    };
}

} // namespace

const std::vector<PhysicalSetting>& PhysicalSettings()
{
    static const std::vector<PhysicalSetting> settings = MakePhysicalSettings();
    return settings;
}

const std::vector<PhysicalAxis>& PhysicalAxes()
{
    static const std::vector<PhysicalAxis> axes = {
        {[](const SweepSettings& s) -> const ValueList& { return s.water->rainRate; },
         [](experiment::WaterPoint& point, double value) { point.rainRate = value; }},
        {[](const SweepSettings& s) -> const ValueList& { return s.water->crossWind; },
         [](experiment::WaterPoint& point, double value) { point.crossWind = value; }},
        {[](const SweepSettings& s) -> const ValueList& { return s.wind; },
         [](experiment::WaterPoint& point, double value) { point.windSpeed = value; }},
        {[](const SweepSettings& s) -> const ValueList& { return s.speed; },
         [](experiment::WaterPoint& point, double value) { point.personSpeed = value; }},
    };
    return axes;
}

WaterSettings ReadWaterSettings(const OptionTexts& texts)
{
    WaterSettings water;
    for (const PhysicalSetting& setting : PhysicalSettings()) {
        if (setting.read)
            setting.read(texts, water);
    }
    return water;
}

} // namespace sweep
