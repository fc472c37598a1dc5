#include "crossingcsv/CrossingCsv.h"
#include "crossingcsv/ReadField.h"
#include "crossingcsv/Rows.h"

// The pixel mode's columns: the one home of how a pixel point's settings and its
// crossings' hits are named, spelled and read back in every output.
namespace sweep {
namespace {

using experiment::CrossingResult;
using experiment::PointSettings;
using experiment::PointSummary;

experiment::BodyShapeKind ReadShapeName(std::string_view field)
{
    if (const std::optional<experiment::BodyShapeKind> kind = experiment::ShapeNamed(field))
        return *kind;
    throw CsvError("the body_shape \"" + std::string(field) + "\" is not " + experiment::ShapeNameList());
}

std::string View(const PointSettings& p, const char* by)
{
    return std::to_string(p.width) + by + std::to_string(p.height);
}

const PointColumn<PointSettings> kPoint[] = {
    {.name = "speed",
     .cell = [](const PointSettings& p) { return Cell::Of(p.personSpeed); },
     .read = [](PointSettings& p, std::string_view f, const char* n) { p.personSpeed = ReadField<double>(f, n); },
     .json = "person_speed",
     .title = "speed",
     .unit = "m/s",
     .axis = true},
    {.name = "rain_speed",
     .cell = [](const PointSettings& p) { return Cell::Of(p.rainSpeed); },
     .read = [](PointSettings& p, std::string_view f, const char* n) { p.rainSpeed = ReadField<double>(f, n); },
     .json = "rain_speed",
     .title = "rain",
     .unit = "m/s",
     .words = [](const PointSettings& p) { return ", rain " + FormatNumber(p.rainSpeed) + " m/s"; }},
    {.name = "wind",
     .cell = [](const PointSettings& p) { return Cell::Of(p.windSpeed); },
     .read = [](PointSettings& p, std::string_view f, const char* n) { p.windSpeed = ReadField<double>(f, n); },
     .json = "wind",
     .title = "wind",
     .unit = "m/s",
     .words = [](const PointSettings& p) { return ", wind " + FormatNumber(p.windSpeed) + " m/s"; }},
    {.name = "amount",
     .cell = [](const PointSettings& p) { return Cell::Whole(p.rainAmount); },
     .read = [](PointSettings& p, std::string_view f, const char* n) { p.rainAmount = ReadField<int>(f, n); },
     .json = "amount",
     .title = "amount",
     .unit = "%",
     .words = [](const PointSettings& p) { return ", amount " + std::to_string(p.rainAmount); }},
    // The view is one column of the table, width x height.
    {.name = "width",
     .cell = [](const PointSettings& p) { return Cell::Whole(p.width); },
     .read = [](PointSettings& p, std::string_view f, const char* n) { p.width = ReadField<int>(f, n); },
     .json = "width",
     .title = "view",
     .unit = "pixels",
     .shown = [](const PointSettings& p) { return View(p, "x"); },
     .words = [](const PointSettings& p) { return ", view " + View(p, " x "); }},
    {.name = "height",
     .cell = [](const PointSettings& p) { return Cell::Whole(p.height); },
     .read = [](PointSettings& p, std::string_view f, const char* n) { p.height = ReadField<int>(f, n); },
     .json = "height"},
    {.name = "body_shape",
     .when = ColumnWhen::Shaped,
     .cell = [](const PointSettings& p) { return Cell::Word(experiment::ShapeName(p.shape)); },
     .read = [](PointSettings& p, std::string_view f, const char*) { p.shape = ReadShapeName(f); },
     .json = "body_shape",
     .jsonWhen = ColumnWhen::Shaped,
     .words = [](const PointSettings& p) {
         return experiment::IsShaped(p) ? ", " + std::string(experiment::ShapeName(p.shape)) + " body" : std::string();
     }},
    {.name = "lean",
     .when = ColumnWhen::Shaped,
     .cell = [](const PointSettings& p) { return Cell::Of(p.lean); },
     .read = [](PointSettings& p, std::string_view f, const char* n) { p.lean = ReadField<double>(f, n); },
     .json = "lean",
     .jsonWhen = ColumnWhen::Shaped,
     .words = [](const PointSettings& p) {
         return p.lean != 0.0 ? " leaning " + FormatNumber(p.lean) + " deg" : std::string();
     }},
};

const Column<CrossingResult> kCrossing[] = {
    {.name = "hits",
     .cell = [](const CrossingResult& r) { return Cell::Whole(r.hits); },
     .read = [](CrossingResult& r, std::string_view f, const char* n) { r.hits = ReadField<int>(f, n); }},
    {.name = "seconds",
     .cell = [](const CrossingResult& r) { return Cell::Of(r.seconds); },
     .read = [](CrossingResult& r, std::string_view f, const char* n) { r.seconds = ReadField<double>(f, n); }},
    {.name = "predicted_nominal",
     .cell = [](const CrossingResult& r) { return Cell::Of(r.predicted.nominal); },
     .read = [](CrossingResult& r, std::string_view f, const char* n) { r.predicted.nominal = ReadPrediction(f, n); }},
    {.name = "predicted_steady",
     .cell = [](const CrossingResult& r) { return Cell::Of(r.predicted.steadyDensity); },
     .read =
         [](CrossingResult& r, std::string_view f, const char* n) { r.predicted.steadyDensity = ReadPrediction(f, n); }},
    {.name = "predicted_step",
     .cell = [](const CrossingResult& r) { return Cell::Of(r.predicted.stepModel); },
     .read = [](CrossingResult& r, std::string_view f, const char* n) { r.predicted.stepModel = ReadPrediction(f, n); }},
};

// A prediction's three columns.
template <experiment::PredictionCheck PointSummary::*check>
Cell Predicted(const PointSummary& s)
{
    return Cell::Of((s.*check).predicted);
}
template <experiment::PredictionCheck PointSummary::*check>
Cell Ratio(const PointSummary& s)
{
    return Cell::Of((s.*check).ratio);
}
template <experiment::PredictionCheck PointSummary::*check>
Cell Z(const PointSummary& s)
{
    return Cell::Of((s.*check).z);
}

const Column<PointSummary> kSummary[] = {
    {.name = "predicted_nominal", .cell = Predicted<&PointSummary::nominal>},
    {.name = "ratio_nominal", .cell = Ratio<&PointSummary::nominal>},
    {.name = "z_nominal", .cell = Z<&PointSummary::nominal>},
    {.name = "predicted_steady", .cell = Predicted<&PointSummary::steadyDensity>},
    {.name = "ratio_steady", .cell = Ratio<&PointSummary::steadyDensity>},
    {.name = "z_steady", .cell = Z<&PointSummary::steadyDensity>},
    {.name = "predicted_step", .cell = Predicted<&PointSummary::stepModel>},
    {.name = "ratio_step", .cell = Ratio<&PointSummary::stepModel>},
    {.name = "z_step", .cell = Z<&PointSummary::stepModel>},
};

} // namespace

template <>
const ColumnTables<experiment::HitsMode>& TablesOf<experiment::HitsMode>()
{
    static const ColumnTables<experiment::HitsMode> tables{
        .point = kPoint, .crossing = kCrossing, .statistics = {"mean", "sd", "low95", "high95"}, .summary = kSummary};
    return tables;
}

} // namespace sweep
