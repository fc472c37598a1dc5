#include "crossingcsv/CrossingCsv.h"
#include "crossingcsv/ReadField.h"
#include "crossingcsv/Rows.h"

#include <charconv>
#include <cmath>

// The physical mode's columns: the one home of how a physical point's settings and its
// crossings' water are named, spelled and read back in every output.
namespace sweep {
namespace {

using experiment::WaterCrossingResult;
using experiment::WaterPoint;
using experiment::WaterSummary;

// Water a crossing took, read back: measured, so only its sign and finiteness are known.
double ReadWater(std::string_view field, const char* name)
{
    double value = 0.0;
    const char* end = field.data() + field.size();
    const std::from_chars_result read = std::from_chars(field.data(), end, value);
    if (field.empty() || read.ec != std::errc() || read.ptr != end || !std::isfinite(value) || value < 0.0)
        throw CsvError(std::string("its ") + name + " \"" + std::string(field) + "\" is not a finite amount of at least 0");
    return value;
}

const PointColumn<WaterPoint> kPoint[] = {
    {.name = "speed",
     .cell = [](const WaterPoint& p) { return Cell::Of(p.personSpeed); },
     .json = "person_speed",
     .title = "speed",
     .unit = "m/s",
     .axis = true},
    {.name = "rain_rate",
     .cell = [](const WaterPoint& p) { return Cell::Of(p.rainRate); },
     .json = "rain_rate",
     .title = "rain",
     .unit = "mm/h",
     .words = [](const WaterPoint& p) { return ", rain " + FormatNumber(p.rainRate) + " mm/h"; }},
    {.name = "drop_size",
     .cell = [](const WaterPoint& p) {
         return p.dropDiameter > 0.0 ? Cell::Of(p.dropDiameter) : Cell::Word("marshall-palmer");
     },
     .json = "drop_size",
     .words = [](const WaterPoint& p) {
         return p.dropDiameter > 0.0 ? ", drops " + FormatNumber(p.dropDiameter) + " mm"
                                     : std::string(", Marshall-Palmer drops");
     }},
    // The body's words name its shape and its three sides, or the body in 3-D.
    {.name = "body_height",
     .cell = [](const WaterPoint& p) { return Cell::Of(p.body.height); },
     .json = "body",
     .words = [](const WaterPoint& p) {
         if (p.body3d)
             return ", " + p.body3d->name + " in 3-D (" + std::to_string(p.body3d->parts.size()) + " parts, stride " +
                 FormatNumber(p.body3d->strideM) + " m)";
         return ", " + std::string(experiment::ShapeName(p.shape)) + " body " + FormatNumber(p.body.height) + " x " +
             FormatNumber(p.body.depth) + " x " + FormatNumber(p.body.breadth) + " m";
     }},
    {.name = "body_depth", .cell = [](const WaterPoint& p) { return Cell::Of(p.body.depth); }, .json = "body"},
    {.name = "body_breadth", .cell = [](const WaterPoint& p) { return Cell::Of(p.body.breadth); }, .json = "body"},
    {.name = "body_shape",
     .when = ColumnWhen::Shaped,
     .cell = [](const WaterPoint& p) {
         return Cell::Word(p.body3d ? std::string_view(p.body3d->name) : experiment::ShapeName(p.shape));
     },
     .json = "body_shape"},
    {.name = "lean",
     .when = ColumnWhen::Shaped,
     .cell = [](const WaterPoint& p) { return Cell::Of(p.lean); },
     .json = "lean",
     .words = [](const WaterPoint& p) {
         return p.lean != 0.0 ? " leaning " + FormatNumber(p.lean) + " deg" : std::string();
     }},
    {.name = "umbrella_radius",
     .when = ColumnWhen::Shaped,
     .cell = [](const WaterPoint& p) { return Cell::Of(p.umbrellaRadius); },
     .json = "umbrella",
     .words = [](const WaterPoint& p) {
         return p.umbrellaRadius > 0.0 ? ", umbrella " + FormatNumber(p.umbrellaRadius) + " m at " +
                 FormatNumber(p.umbrellaHeight) + " m"
                                       : std::string();
     }},
    {.name = "umbrella_height",
     .when = ColumnWhen::Shaped,
     .cell = [](const WaterPoint& p) { return Cell::Of(p.umbrellaHeight); },
     .json = "umbrella"},
    {.name = "distance",
     .cell = [](const WaterPoint& p) { return Cell::Of(p.distance); },
     .json = "distance",
     .words = [](const WaterPoint& p) { return ", " + FormatNumber(p.distance) + " m"; }},
    {.name = "wind",
     .cell = [](const WaterPoint& p) { return Cell::Of(p.windSpeed); },
     .json = "wind",
     .title = "wind",
     .unit = "m/s",
     .words = [](const WaterPoint& p) { return ", wind " + FormatNumber(p.windSpeed) + " m/s"; }},
    {.name = "cross_wind",
     .cell = [](const WaterPoint& p) { return Cell::Of(p.crossWind); },
     .json = "cross_wind",
     .title = "cross",
     .unit = "m/s",
     .words = [](const WaterPoint& p) { return ", cross wind " + FormatNumber(p.crossWind) + " m/s"; }},
};

// A crossing's water on one face (or caught by the umbrella), read back as measured.
template <double experiment::WaterTaken::*face>
Cell Taken(const WaterCrossingResult& r)
{
    return Cell::Of(r.taken.*face);
}
template <double experiment::WaterTaken::*face>
void ReadTaken(WaterCrossingResult& r, std::string_view field, const char* name)
{
    r.taken.*face = ReadWater(field, name);
}
template <std::size_t part>
Cell TakenByPart(const WaterCrossingResult& r)
{
    return Cell::Of(r.taken.byPart[part]);
}
template <std::size_t part>
void ReadByPart(WaterCrossingResult& r, std::string_view field, const char* name)
{
    r.taken.byPart[part] = ReadWater(field, name);
}

using experiment::WaterTaken;

const Column<WaterCrossingResult> kCrossing[] = {
    {.name = "water_ml", .cell = [](const WaterCrossingResult& r) { return Cell::Of(r.taken.Total()); }},
    {.name = "water_front_ml", .cell = Taken<&WaterTaken::front>, .read = ReadTaken<&WaterTaken::front>},
    {.name = "water_top_ml", .cell = Taken<&WaterTaken::top>, .read = ReadTaken<&WaterTaken::top>},
    {.name = "water_back_ml", .cell = Taken<&WaterTaken::back>, .read = ReadTaken<&WaterTaken::back>},
    {.name = "water_side_ml", .cell = Taken<&WaterTaken::side>, .read = ReadTaken<&WaterTaken::side>},
    {.name = "water_umbrella_ml",
     .when = ColumnWhen::Shaped,
     .cell = Taken<&WaterTaken::umbrella>,
     .read = ReadTaken<&WaterTaken::umbrella>},
    {.name = "water_head_ml", .when = ColumnWhen::Parts, .cell = TakenByPart<0>, .read = ReadByPart<0>},
    {.name = "water_torso_ml", .when = ColumnWhen::Parts, .cell = TakenByPart<1>, .read = ReadByPart<1>},
    {.name = "water_arms_ml", .when = ColumnWhen::Parts, .cell = TakenByPart<2>, .read = ReadByPart<2>},
    {.name = "water_legs_ml", .when = ColumnWhen::Parts, .cell = TakenByPart<3>, .read = ReadByPart<3>},
    {.name = "seconds", .cell = Taken<&WaterTaken::seconds>, .read = ReadTaken<&WaterTaken::seconds>},
    {.name = "predicted_water_ml", .cell = [](const WaterCrossingResult& r) { return Cell::Of(r.predicted.Total()); }},
};

// A point's mean water on one face.
template <double experiment::BoxWater::*face>
Cell Mean(const WaterSummary& s)
{
    return Cell::Of(s.faces.*face);
}
template <std::size_t part>
Cell MeanByPart(const WaterSummary& s)
{
    return Cell::Of(s.faces.byPart[part]);
}

using experiment::BoxWater;

const Column<WaterSummary> kSummary[] = {
    {.name = "water_front_ml", .cell = Mean<&BoxWater::front>},
    {.name = "water_top_ml", .cell = Mean<&BoxWater::top>},
    {.name = "water_back_ml", .cell = Mean<&BoxWater::back>},
    {.name = "water_side_ml", .cell = Mean<&BoxWater::side>},
    {.name = "water_umbrella_ml", .when = ColumnWhen::Shaped, .cell = Mean<&BoxWater::umbrella>},
    {.name = "water_head_ml", .when = ColumnWhen::Parts, .cell = MeanByPart<0>},
    {.name = "water_torso_ml", .when = ColumnWhen::Parts, .cell = MeanByPart<1>},
    {.name = "water_arms_ml", .when = ColumnWhen::Parts, .cell = MeanByPart<2>},
    {.name = "water_legs_ml", .when = ColumnWhen::Parts, .cell = MeanByPart<3>},
    {.name = "predicted_water_ml", .cell = [](const WaterSummary& s) { return Cell::Of(s.predicted.predicted); }},
    {.name = "ratio", .cell = [](const WaterSummary& s) { return Cell::Of(s.predicted.ratio); }},
    {.name = "z", .cell = [](const WaterSummary& s) { return Cell::Of(s.predicted.z); }},
};

} // namespace

template <>
const ColumnTables<experiment::WaterMode>& TablesOf<experiment::WaterMode>()
{
    static const ColumnTables<experiment::WaterMode> tables{.point = kPoint,
                                                            .crossing = kCrossing,
                                                            .statistics = {"water_ml", "sd_ml", "low95_ml", "high95_ml"},
                                                            .summary = kSummary};
    return tables;
}

} // namespace sweep
