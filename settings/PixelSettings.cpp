#include "settings/SettingTables.h"

#include "settings/FormatNumber.h"
#include "settings/SettingRows.h"

namespace sweep {
namespace {

using Point = experiment::PointSettings;
using Settings = SweepSettings;

// --height: a list when given; else each width's in the dialog's proportions.
SettingRow<Point> HeightRow()
{
    return {
        .read =
            [](const OptionTexts& texts, Settings& s) {
                if (const std::string* height = texts.IfGiven("--height"))
                    s.height = ReadList("--height", *height, true);
            },
        .spell = [](const Settings& s) -> std::optional<OptionText> {
            if (!s.height)
                return std::nullopt;
            return OptionText{"--height", s.height->text};
        },
        .headerLine = [](const Settings& s) -> std::string {
            if (s.height)
                return ListLine("height", *s.height, ", pixels");
            return "# height: from each width in the dialog's proportions (600 x 273), pixels\n";
        },
    };
}

// The person's side view; the header names it only when it is not the plain box.
SettingRow<Point> PixelShapeRow()
{
    SettingRow<Point> row = ShapeRow<Point>(&Settings::shape);
    row.headerLine = [](const Settings& s) -> std::string {
        Point point;
        point.shape = s.shape.value;
        point.lean = s.lean.value;
        if (!experiment::IsShaped(point))
            return {};
        return "# body_shape: " + std::string(experiment::ShapeName(s.shape.value)) + ", lean: " +
               FormatNumber(s.lean.value) + " degrees forward; the person crosses as that outline, " +
               "the theory is the outline's and there is no step model\n";
    };
    return row;
}

// Outermost first: the view, the rain, the wind and the person's speed fastest. A width
// sets its own height in the dialog's proportions unless heights are given; no wind list
// (settings made by hand) is no wind.
std::vector<PlanAxis<Point>> PixelAxes()
{
    PlanAxis<Point> width = Axis(&Settings::width, &Point::width);
    width.set = [](Point& point, double value) {
        point.width = PointValue<int>(value);
        point.height = experiment::DialogHeightFor(point.width);
    };
    const PlanAxis<Point> height{[](const Settings& s) { return s.height ? &*s.height : nullptr; },
                                 [](Point& point, double value) { point.height = PointValue<int>(value); }};
    PlanAxis<Point> wind = Axis(&Settings::wind, &Point::windSpeed);
    wind.values = [](const Settings& s) { return s.wind.values.empty() ? nullptr : &s.wind; };
    return {width,
            height,
            Axis(&Settings::amount, &Point::rainAmount),
            Axis(&Settings::rainSpeed, &Point::rainSpeed),
            wind,
            Axis(&Settings::speed, &Point::personSpeed)};
}

ModeSettings<Point> MakePixelSettings()
{
    return TableOf<Point>(
        {
            ListRow<Point>("--speed", &Settings::speed, "speed", ", person, m/s"),
            ListRow<Point>("--rain-speed", &Settings::rainSpeed, "rain_speed", ", fall speed, m/s"),
            ListRow<Point>("--wind", &Settings::wind, "wind", ", m/s, positive blowing the way the person walks"),
            ListRow<Point>("--amount", &Settings::amount, "amount", ", drops per refilled row, percent of the width",
                           true),
            ListRow<Point>("--width", &Settings::width, "width", ", pixels of the 10 m field", true),
            HeightRow(),
            PixelShapeRow(),
            LeanRow<Point>(&Settings::lean),
        },
        PixelAxes());
}

} // namespace

const ModeSettings<Point>& PixelSettings()
{
    static const ModeSettings<Point> mode = MakePixelSettings();
    return mode;
}

} // namespace sweep
