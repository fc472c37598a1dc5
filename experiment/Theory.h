#pragma once

#include "SweepPlan.h"

#include <cstddef>
#include <vector>

namespace experiment {

// The three expected hit counts of one crossing at a point, side by side (the derivations
// are in docs/theory.md):
//  - nominal: the continuous two-dimensional count N(v) = n * D * (w * u / v + h * |v - s| / v)
//    with the density the rain is set to, n = perRow / width drops per pixel squared,
//    D = width (the distance over which the front meets rain, and the top's time under
//    rain is D / v), h and w the person's size in pixels, u the fall and s the wind speed;
//  - steadyDensity: the same with the density the steady field really keeps,
//    n * SteadyRowDensity: the refill puts back whole rows while the drops fall a
//    fractional distance, so at some fall speeds whole rows stay empty;
//    For a point whose person is a shape (IsShaped) both are the shape's
//    (ShapeNominalHits), and there is no step model (not a number);
//  - stepModel: the step's own expectation, the number of distinct drop places the
//    body's rectangle and the sweep of the columns it leaves behind meet during a
//    crossing that starts on a steady field, times the chance perRow / width that a place
//    holds a drop. It counts in whole pixels and whole steps exactly as the step does.
//    With wind the places are those whose paths over a step, relative to the moving body,
//    touch its rectangle. (StepModel.h: StepModelHits and SlantedStepModelHits.)
struct Predictions {
    double nominal = 0.0;
    double steadyDensity = 0.0;
    double stepModel = 0.0;
};

Predictions Predict(const PointSettings& point, int stepMs = 20);
// The first two alone, cheap enough for drawing curves point by point (the step model
// replays a whole crossing): the charts draw the steady-density curve so. The nominal
// count has no caller of its own beside Predict; it stays public as the formula the
// tests hold against hand-worked numbers, where a whole Predict would replay crossings.
double NominalHits(const PointSettings& point);
double SteadyDensityHits(const PointSettings& point, int stepMs = 20);
// The nominal count for the point's shape, whatever it is: the drops in the air per pixel
// squared times the shape's width across the relative rain times the relative speed times
// the walk's time, which for the upright box is the nominal count above (docs/theory.md,
// "Bodies as shapes"). NominalHits is this for a shaped point.
double ShapeNominalHits(const PointSettings& point);

// The steady-density count corrected, to first order, for what the whole step and the
// field's edges change (docs/theory.md, section 4), with n D = rho * perRow:
//  - the slanted collision (any wind s): the drops that fall out through the bottom in
//    front of the feet before the step ends are lost, dy / 2 rows of every column the
//    front (or, from behind, the back) sweeps; and while the body straddles the upwind
//    side, the rain entering there is met inside it, |s| h for w / v:
//      rho perRow ((h |v - s| + w u) / v - (dy / 2) |v - s| / v + h w |s| / (W v));
//  - the vertical sweep (no wind): the feet as above, and the back edge's dy / 2 per
//    column it passes, dy / (2 dx) when it passes dx > 1 columns in a step:
//      rho perRow (h + w u / v - dy / 2 - dy / (2 max(dx, 1))).
// Within about 1 % of the step model at the dialog's view. No sweep reports it: it stays
// as the formula docs/theory.md derives, which the tests keep within that 1 % so that the
// page's account of where the step's count differs from the continuous one stays true.
double FirstOrderStepHits(const PointSettings& point, int stepMs = 20);

// How far the drops fall in one step, pixels (fractional), computed as the step computes it.
double FallPerStepPx(const PointSettings& point, int stepMs);

// The share of pixel rows that hold a row of drops in the steady field, for a fall of
// `fallPx` pixels per step on a field `height` rows tall. Each step refills
// min(floor(fallPx), height) rows while every row falls fallPx, so for fallPx >= 1 the
// share is floor(fallPx) / fallPx (1 when fallPx is whole). Below one pixel a row is
// refilled only once the newest row has left the top row: after m steps, m the fewest
// with m * fallPx >= 1, and one step later, so rows lie (m + 1) * fallPx apart.
double SteadyRowDensity(double fallPx, int height);

// Where the fewest hits are.
struct CurveMinimum {
    double speed = 0.0; // m/s
    double hits = 0.0;
};
// The nominal curve's minimum over person speeds in [minSpeed, maxSpeed] at a point's
// rain, field and wind. Below the wind's speed s the count falls with v; above it, it
// rises when h * s > w * u (a tail wind strong enough that running ahead of it wets the
// front more than it spares the top) and falls otherwise. So the minimum is at s (clamped
// to the range) when h * s > w * u, else at maxSpeed.
CurveMinimum NominalMinimum(const PointSettings& point, double minSpeed, double maxSpeed);
// The point with the fewest of `hits` among points[i] that share `like`'s rain, field and
// wind (one curve), e.g. simulated means or one prediction; `hits` is indexed as
// `points`. Returns the index, or points.size() when no point is on that curve.
std::size_t FewestOnCurve(const std::vector<PointSettings>& points, const std::vector<double>& hits,
                          const PointSettings& like);
// Whether two points lie on one curve: the same rain, amount, field and wind.
bool SameCurve(const PointSettings& a, const PointSettings& b);

} // namespace experiment
