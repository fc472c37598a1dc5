#include "tools/sweep/TableModes.h"

#include "experiment/Theory.h"
#include "tools/sweep/TextTable.h"

// The pixel mode's words and columns in the summary table.
namespace sweep {

using Hits = TableMode<experiment::HitsMode>;

const TableWords Hits::kWords = {
    .title = "Rain hits per crossing",
    .mean = "mean",
    .decimals = 1,
    .fewest = "Fewest hits",
    .least = "fewest",
    .cutShort = "A point cut short shows n as done/planned, and the fewest hits are taken from finished points only.",
    .pronoun = "them",
};

std::vector<ResultColumn<experiment::PointSummary>> Hits::Results(const Plan&)
{
    using Check = experiment::PredictionCheck experiment::PointSummary::*;
    const std::pair<const char*, Check> predictions[] = {{"step model", &experiment::PointSummary::stepModel},
                                                         {"2-D steady", &experiment::PointSummary::steadyDensity},
                                                         {"2-D nominal", &experiment::PointSummary::nominal}};
    using Summary = experiment::PointSummary;
    std::vector<ResultColumn<Summary>> columns;
    for (const auto& prediction : predictions) {
        const Check check = prediction.second; // a copy: a lambda captures no structured binding in C++20
        const char* const name = prediction.first;
        columns.push_back({name, "hits", [check](const Summary& s) { return Fixed((s.*check).predicted, 1); }});
        columns.push_back({"ratio", "", [check](const Summary& s) { return Fixed((s.*check).ratio, 3); }});
        columns.push_back({"z", "", [check](const Summary& s) { return Signed((s.*check).z, 1); }});
    }
    return columns;
}

double Hits::TheoryLeast(const experiment::PointSettings& like, double from, double to)
{
    return experiment::NominalMinimum(like, from, to).speed;
}

} // namespace sweep
