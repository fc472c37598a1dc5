#include "WaterSummary.h"

namespace experiment {

void WaterSums::Add(const WaterCrossingResult& result)
{
    faces.front += result.taken.front;
    faces.top += result.taken.top;
    faces.back += result.taken.back;
    faces.side += result.taken.side;
    faces.umbrella += result.taken.umbrella;
    for (std::size_t g = 0; g < faces.byPart.size(); ++g)
        faces.byPart[g] += result.taken.byPart[g];
    predicted = result.predicted;
}

void WaterSums::Finish(WaterSummary& summary) const
{
    const double n = static_cast<double>(summary.count);
    summary.faces = BoxWater{faces.front / n, faces.top / n, faces.back / n, faces.side / n, faces.umbrella / n};
    for (std::size_t g = 0; g < summary.faces.byPart.size(); ++g)
        summary.faces.byPart[g] = faces.byPart[g] / n;
    summary.predictedFaces = predicted;
    summary.predicted = CheckPrediction(summary, predicted.Total());
}

} // namespace experiment
