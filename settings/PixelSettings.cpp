#include "settings/SettingTables.h"

#include "settings/FormatNumber.h"
#include "settings/RefusedSetting.h"
#include "settings/SettingRows.h"

namespace sweep {
namespace {

using Point = experiment::PointSettings;
using Settings = SweepSettings;
using experiment::Setting;

// Every value of a list within [least, most]; `most` none for no upper bound.
void CheckWithin(Setting setting, const char* option, const ValueList& list, double least,
                 std::optional<double> most)
{
    for (const double value : list.values) {
        if (value >= least && (!most || value <= *most))
            continue;
        const std::string range = most ? FormatNumber(least) + " to " + FormatNumber(*most) : "at least " + FormatNumber(least);
        throw RefusedSetting(setting, std::string(option) + ": must be " + range + ", not " + FormatNumber(value));
    }
}

void CheckAbove(Setting setting, const char* option, const ValueList& list, const char* what)
{
    for (const double value : list.values) {
        if (!(value > 0.0))
            throw RefusedSetting(setting, std::string(option) + ": " + what + " must be above 0 m/s, not " +
                                              FormatNumber(value));
    }
}

// A row that also refuses what no plan can hold.
SettingRow<Point> Checked(SettingRow<Point> row, std::function<void(const Settings&)> check)
{
    row.check = std::move(check);
    return row;
}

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
        .check =
            [](const Settings& s) {
                if (s.height)
                    CheckWithin(Setting::Height, "--height", *s.height, 1, std::nullopt);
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
            Checked(ListRow<Point>("--speed", &Settings::speed, "speed", ", person, m/s"),
                    [](const Settings& s) { CheckAbove(Setting::PersonSpeed, "--speed", s.speed, "a person speed"); }),
            Checked(ListRow<Point>("--rain-speed", &Settings::rainSpeed, "rain_speed", ", fall speed, m/s"),
                    [](const Settings& s) {
                        CheckAbove(Setting::RainSpeed, "--rain-speed", s.rainSpeed, "a rain speed");
                    }),
            ListRow<Point>("--wind", &Settings::wind, "wind", ", m/s, positive blowing the way the person walks"),
            Checked(ListRow<Point>("--amount", &Settings::amount, "amount",
                                   ", drops per refilled row, percent of the width", true),
                    [](const Settings& s) { CheckWithin(Setting::RainAmount, "--amount", s.amount, 1, 100); }),
            Checked(ListRow<Point>("--width", &Settings::width, "width", ", pixels of the 10 m field", true),
                    [](const Settings& s) { CheckWithin(Setting::Width, "--width", s.width, 1, std::nullopt); }),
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
