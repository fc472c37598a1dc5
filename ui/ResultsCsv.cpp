#include "ResultsCsv.h"

#include "ResultsChart.h"
#include "ShowerwalkVersion.h"
#include "experiment/Theory.h"
#include "crossingcsv/CrossingCsv.h"

#include <cmath>
#include <limits>
#include <sstream>

std::string WalkRow(const WalkResult& walk, std::size_t index)
{
    experiment::SweepPlan plan;
    experiment::PointSettings point;
    point.personSpeed = walk.speed;
    point.rainSpeed = walk.rainSpeed;
    point.rainAmount = walk.rainAmount;
    point.windSpeed = walk.windSpeed;
    point.width = walk.width;
    point.height = walk.height;
    plan.points = {point};
    plan.repeats = 1;
    plan.stepMs = 0;

    experiment::CrossingResult crossing;
    crossing.index = index;
    crossing.seed = walk.seed;
    crossing.hits = walk.hits;
    crossing.seconds = walk.seconds;
    // A walk whose rain changed on the way stands for no one setting, and the engine
    // refuses what it cannot run (a crossing of days): no prediction for those.
    if (!walk.rainChanged && !experiment::CheckPoint(point, kDialogStepMs)) {
        crossing.predicted = experiment::Predict(point, kDialogStepMs);
    } else {
        const double none = std::numeric_limits<double>::quiet_NaN();
        crossing.predicted = experiment::Predictions{none, none, none};
    }
    return sweep::CrossingRow(plan, crossing);
}

std::string ResultsCsv(const ResultsStore& store)
{
    std::ostringstream csv;
    csv << "# showerwalk " << SHOWERWALK_VERSION << ": the results of one session, in showerwalk-sweep's columns\n";
    if (!store.Walks().empty()) {
        std::size_t mixed = 0;
        for (const WalkResult& walk : store.Walks())
            mixed += walk.rainChanged ? 1 : 0;
        csv << "# main dialog: " << store.Walks().size() << " walks, crossings 0 to " << store.Walks().size() - 1
            << "; step_ms 0: their steps ran on the wall clock (about " << kDialogStepMs
            << " ms each), seconds are wall-clock seconds, the predictions are for " << kDialogStepMs
            << " ms steps; seed: the field's, which kept raining between walks\n";
        if (mixed > 0)
            csv << "# main dialog: " << mixed
                << " walks had the rain changed on the way; their rain is that of their last step, "
                   "their predictions nan\n";
    }
    for (std::size_t i = 0; i < store.Sweeps().size(); ++i) {
        const SweepRecord& sweep = store.Sweeps()[i];
        csv << "# sweep " << i + 1 << ": " << sweep.crossings.size() << " of "
            << experiment::CrossingCount(sweep.plan) << " crossings"
            << (sweep.finished ? "" : " (cut short: the rows are the crossings that finished)") << "\n";
        std::istringstream header(sweep.csvHeader);
        for (std::string line; std::getline(header, line);)
            csv << "# sweep " << i + 1 << ", " << (line.starts_with("# ") ? line.substr(2) : line) << "\n";
    }
    csv << sweep::CrossingColumns();
    for (std::size_t i = 0; i < store.Walks().size(); ++i)
        csv << WalkRow(store.Walks()[i], i);
    for (const SweepRecord& sweep : store.Sweeps()) {
        for (const experiment::CrossingResult& crossing : sweep.crossings)
            csv << sweep::CrossingRow(sweep.plan, crossing);
    }
    return csv.str();
}
