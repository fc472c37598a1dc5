#include "settings/SettingTables.h"

#include "bodies/BodyFile.h"
#include "bodies/BuiltInBodies.h"
#include "rain/DropSizeDistribution.h"
#include "settings/SettingRows.h"
#include "settings/FormatNumber.h"

namespace sweep {
namespace {

using Point = experiment::WaterPoint;
using Settings = SweepSettings;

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

// A read of the physical mode's own settings.
template <void (*Read)(const OptionTexts&, WaterSettings&)>
void OnWater(const OptionTexts& texts, Settings& settings)
{
    Read(texts, *settings.water);
}

// Where the physical mode's own settings live, for the rows' kinds.
template <class Value>
auto Water(Value WaterSettings::*member)
{
    return [member](auto& s) -> auto& { return (*s.water).*member; };
}

ModeSettings<Point> MakePhysicalSettings()
{
    SettingRow<Point> shape = ShapeRow<Point>(Water(&WaterSettings::shape));
    shape.read = OnWater<ReadShape>;
    return TableOf<Point>(
        {
            ListRow<Point>("--speed", &Settings::speed, "speed", ", person, m/s"),
            ListRow<Point>("--rain-rate", Water(&WaterSettings::rainRate), "rain_rate", ", mm/h of water on level ground"),
            {.read = OnWater<ReadDropSize>,
             .spell = [](const Settings& s) { return Always("--drop-size", s.water->dropSize); },
             .headerLine =
                 [](const Settings& s) {
                     const WaterSettings& water = *s.water;
                     return "# drop_size: " + water.dropSize.text +
                            (water.dropSize.value > 0.0
                                 ? ", mm, one size\n"
                                 : ", N(D) = N0 exp(-4.1 R^-0.21 D) over 0.25 to 6 mm, N0 giving the rate\n");
                 },
             .enter = [](const Settings& s, Point& point) { point.dropDiameter = s.water->dropSize.value; }},
            // The box's sizes; a body file has its own, and the header says what the body is.
            {.read = OnWater<ReadBox>,
             .spell =
                 [](const Settings& s) {
                     return s.water->body3dOption == "--body-file" ? std::nullopt : Always("--body", s.water->body);
                 },
             .headerLine = BodyLine,
             .enter = [](const Settings& s, Point& point) { point.body = s.water->body.value; }},
            {.read = OnWater<ReadBody3D>,
             .spell = [](const Settings& s) { return IfGiven(s.water->body3dOption.c_str(), s.water->body3d); },
             .enter = [](const Settings& s, Point& point) { point.body3d = s.water->body3d.value; }},
            {.read = OnWater<ReadDistance>,
             .spell = [](const Settings& s) { return Always("--distance", s.water->distance); },
             .headerLine =
                 [](const Settings& s) {
                     return "# distance: " + s.water->distance.text + ", m walked through rain that falls all along it\n";
                 },
             .enter = [](const Settings& s, Point& point) { point.distance = s.water->distance.value; }},
            shape,
            LeanRow<Point>(Water(&WaterSettings::lean)),
            {.read = OnWater<ReadUmbrella>,
             .spell = [](const Settings& s) { return IfGiven("--umbrella", s.water->umbrella); },
             .enter =
                 [](const Settings& s, Point& point) {
                     point.umbrellaRadius = s.water->umbrella.value.radius;
                     point.umbrellaHeight = s.water->umbrella.value.height;
                 }},
            // The plan's sampling, not a point's: the header says it with the plan's numbers.
            {.read = OnWater<ReadDensity>,
             .spell = [](const Settings& s) { return IfGiven("--density", s.water->density); }},
            ListRow<Point>("--wind", &Settings::wind, "wind",
                           ", m/s along the walk, positive blowing the way the person walks"),
            [] {
                SettingRow<Point> row = ListRow<Point>("--cross-wind", Water(&WaterSettings::crossWind), "cross_wind",
                                                       ", m/s across the walk");
                row.headerLine = CrossWindLines;
                return row;
            }(),
        },
        // Outermost first: rain rate, cross wind, wind, and the person's speed fastest.
        {
            Axis(Water(&WaterSettings::rainRate), &Point::rainRate),
            Axis(Water(&WaterSettings::crossWind), &Point::crossWind),
            Axis(&Settings::wind, &Point::windSpeed),
            Axis(&Settings::speed, &Point::personSpeed),
        });
}

} // namespace

const ModeSettings<Point>& PhysicalSettings()
{
    static const ModeSettings<Point> mode = MakePhysicalSettings();
    return mode;
}

} // namespace sweep
