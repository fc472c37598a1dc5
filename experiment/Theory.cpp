#include "Theory.h"

#include "CrossingSteps.h"
#include "PointStep.h"
#include "ShapeMask.h"
#include "bodies/ShapeTheory.h"
#include "StepModel.h"
#include "sim/Refill.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace experiment {

namespace {

// The continuous count with wind s: n D (w u / v + h |v - s| / v), with n D = perRow.
double NominalHitsAt(const PointSettings& point, double personSpeed)
{
    const PersonSize person = PersonSizeFor(point.width);
    const double perRow = DropsPerRow(point.rainAmount, point.width);
    const double v = personSpeed;
    return perRow *
        (person.widthPx * point.rainSpeed / v + person.heightPx * std::abs(v - point.windSpeed) / v);
}

} // namespace

double FallPerStepPx(const PointSettings& point, int stepMs)
{
    return PointStepInputs(point, stepMs).FallPx(PxPerMmAt(point.width));
}

double SteadyRowDensity(double fallPx, int height)
{
    if (!(fallPx > 0.0))
        return 0.0;
    if (fallPx >= 1.0)
        return std::min(std::floor(fallPx), static_cast<double>(height)) / fallPx;
    return 1.0 / (RefillPeriodSteps(fallPx) * fallPx);
}

double NominalHits(const PointSettings& point)
{
    if (IsShaped(point))
        return ShapeNominalHits(point);
    return NominalHitsAt(point, point.personSpeed);
}

double ShapeNominalHits(const PointSettings& point)
{
    // In the body's frame the drops move (s - v, -u): along lines of slope (v - s) / u,
    // every line of the level bringing the same u n drops per second. Over the walk's
    // width / v seconds the shape takes the lines of its wet width along the level:
    // perRow = n x width drops for every pixel of that width, times u / v. For the upright
    // box the wet width is w + |v - s| h / u, the nominal count.
    const PersonSize person = PersonSizeFor(point.width);
    const BodyOutline outline = PixelOutline(point.shape, point.lean, person.widthPx, person.heightPx);
    const double perRow = DropsPerRow(point.rainAmount, point.width);
    const double v = point.personSpeed;
    const double u = point.rainSpeed;
    return perRow * WetWidth(outline, RainSlope(v, point.windSpeed, u)) * u / v;
}

double SteadyDensityHits(const PointSettings& point, int stepMs)
{
    return NominalHits(point) * SteadyRowDensity(FallPerStepPx(point, stepMs), point.height);
}

Predictions Predict(const PointSettings& point, int stepMs)
{
    Predictions predicted;
    predicted.nominal = NominalHits(point);
    predicted.steadyDensity = SteadyDensityHits(point, stepMs);
    // The step model replays the rectangle's collection; a shape has none (not a number).
    if (IsShaped(point))
        predicted.stepModel = std::numeric_limits<double>::quiet_NaN();
    else
        predicted.stepModel =
            point.windSpeed == 0.0 ? StepModelHits(point, stepMs) : SlantedStepModelHits(point, stepMs);
    return predicted;
}

double FirstOrderStepHits(const PointSettings& point, int stepMs)
{
    const PersonSize person = PersonSizeFor(point.width);
    const double h = person.heightPx;
    const double w = person.widthPx;
    const double u = point.rainSpeed;
    const double v = point.personSpeed;
    const double s = point.windSpeed;
    const double fall = FallPerStepPx(point, stepMs);
    const double perRow = DropsPerRow(point.rainAmount, point.width);
    const double rows = SteadyRowDensity(fall, point.height) * perRow;
    if (s == 0.0) {
        const double move = v * PxPerMmAt(point.width) * stepMs;
        return rows * (h + w * u / v - fall / 2 - fall / (2 * std::max(move, 1.0)));
    }
    const double across = std::abs(v - s) / v; // columns the front or back sweeps, per column walked
    return rows * ((h * std::abs(v - s) + w * u) / v - fall / 2 * across + h * w * std::abs(s) / (point.width * v));
}

bool SameCurve(const PointSettings& a, const PointSettings& b)
{
    return a.rainSpeed == b.rainSpeed && a.rainAmount == b.rainAmount && a.width == b.width &&
        a.height == b.height && a.windSpeed == b.windSpeed;
}

CurveMinimum NominalMinimum(const PointSettings& point, double minSpeed, double maxSpeed)
{
    const PersonSize person = PersonSizeFor(point.width);
    const double s = point.windSpeed;
    // Below the wind's speed the count falls with v; above it, it rises when h s > w u and
    // falls otherwise.
    double best = maxSpeed;
    if (person.heightPx * s > person.widthPx * point.rainSpeed)
        best = std::clamp(s, minSpeed, maxSpeed);
    return CurveMinimum{best, NominalHitsAt(point, best)};
}

std::size_t FewestOnCurve(const std::vector<PointSettings>& points, const std::vector<double>& hits,
                          const PointSettings& like)
{
    std::size_t best = points.size();
    for (std::size_t i = 0; i < points.size() && i < hits.size(); ++i) {
        if (!SameCurve(points[i], like) || std::isnan(hits[i]))
            continue;
        if (best == points.size() || hits[i] < hits[best])
            best = i;
    }
    return best;
}

} // namespace experiment
