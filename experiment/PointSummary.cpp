#include "PointSummary.h"

namespace experiment {

void HitsSums::Finish(PointSummary& summary) const
{
    summary.nominal = CheckPrediction(summary, predicted.nominal);
    summary.steadyDensity = CheckPrediction(summary, predicted.steadyDensity);
    summary.stepModel = CheckPrediction(summary, predicted.stepModel);
}

} // namespace experiment
