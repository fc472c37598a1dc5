#pragma once

#include "bodies/BodyOutline.h"
#include "experiment/Refusal.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace experiment {

// One setting of the experiment: a rain field of width x height pixels (one grid cell per
// pixel, the field always 10 m wide, so the width sets the scale) crossed at one speed.
struct PointSettings {
    double personSpeed = 1.1; // m/s, the walking speed
    double rainSpeed = 4.5;   // m/s, the drops' fall speed
    int rainAmount = 5;       // drops per refilled row, percent of the width (1 to 100)
    int width = 600;          // pixels
    int height = 273;         // pixels; DialogHeightFor(width) keeps the dialog's proportions
    // m/s, horizontal rain speed: positive blows the way the person walks (a tail wind),
    // negative against it.
    double windSpeed = 0.0;
    // The person's shape in the side view, and a forward lean of the box (degrees): the
    // upright box, the default, is the rectangle and its sweep, as the dialog's.
    BodyShapeKind shape = BodyShapeKind::Box;
    double lean = 0.0;
};

// Whether the point's person is a shape other than the upright box.
inline bool IsShaped(const PointSettings& point)
{
    return point.shape != BodyShapeKind::Box || point.lean != 0.0;
}

// What a sweep runs: every point `repeats` times.
//
// Crossings are numbered point-major: crossing i is repeat i % repeats of point
// i / repeats. Everything about a crossing (its seed, the field it runs on, its place on
// that field) follows from that index and the plan alone, never from the number of
// threads, the shard or the order in which crossings finish.
//
// Fields: the repeats of a point are cut, in order, into fields of `crossingsPerField`
// crossings (the last one shorter when repeats is not a multiple). A field is prepared
// with the seed of its first crossing and settled until the first fill has fallen out;
// each further crossing on it waits until the wake of the one before has fallen out.
// With 1 (the default) every crossing has a freshly settled field of its own.
struct SweepPlan {
    std::vector<PointSettings> points;
    int repeats = 10;
    std::uint64_t baseSeed = 1;
    int stepMs = 20;            // the interval of every step, ms (the program's cycle)
    int crossingsPerField = 1;
};

// Whether any point's person is a shape other than the upright box: only then do a
// sweep's files name the shape (the header's line, the rows' columns), so that the box's
// files stay as they always were.
inline bool IsShaped(const SweepPlan& plan)
{
    for (const PointSettings& point : plan.points) {
        if (IsShaped(point))
            return true;
    }
    return false;
}

// Crossings in the plan: points x repeats.
std::size_t CrossingCount(const SweepPlan& plan);
inline std::size_t PointOf(const SweepPlan& plan, std::size_t crossing)
{
    return crossing / static_cast<std::size_t>(plan.repeats);
}
inline int RepeatOf(const SweepPlan& plan, std::size_t crossing)
{
    return static_cast<int>(crossing % static_cast<std::size_t>(plan.repeats));
}

// The seed of crossing `index`: a mix (splitmix64) of the base seed and the index alone,
// cut to the 32 bits the drop generator takes. Neighbouring indices and neighbouring base
// seeds give unrelated seeds.
std::uint32_t CrossingSeed(std::uint64_t baseSeed, std::size_t index);

// Where a crossing runs: its field's first crossing, its place on that field (0: the
// first, on a freshly settled field) and the seed the field was prepared with.
struct FieldPlace {
    std::size_t firstCrossing = 0;
    int position = 0;
    std::uint32_t seed = 0;
};
FieldPlace FieldOf(const SweepPlan& plan, std::size_t crossing);

// The crossings of shard `shard` (1 to shards) of `shards`, ascending. Whole fields are
// dealt out in turn (field f to shard f % shards + 1), so that slow and fast points
// spread over the shards; the shards together hold every crossing exactly once.
std::vector<std::size_t> ShardCrossings(const SweepPlan& plan, int shard, int shards);

// The view height that keeps the main dialog's proportions (its view is 600 x 273
// pixels) at this width, rounded to the nearest pixel: 120 gives 55, 1200 gives 546.
int DialogHeightFor(int width);

// The person's size in pixels at a view width, and the view's pixels per millimetre, as
// the simulation reckons them (FieldGeometry::For) on the field and for the person of its
// default parameters, which every point keeps: 1.7 m of a 10 m field tall, a
// quarter of that (rounded down) wide.
struct PersonSize {
    int heightPx = 0;
    int widthPx = 0;
};
PersonSize PersonSizeFor(int width);
double PxPerMmAt(int width);

// Why a point cannot be run, naming the setting and with one line for a user ("person
// speed must be a finite number above 0, not nan"), or nothing when it can. Checks finite positive speeds, the
// amount (1 to 100, and at least one drop per row at this width), a field the person
// fits (at least 4 pixels tall and 1 wide, no taller than the view), a field that a
// worker can hold, crossings and settling of at most kMaxSteps steps, and a finite wind.
std::optional<Refusal> CheckPoint(const PointSettings& point, int stepMs = 20);
// The same for a whole plan: its step, repeats, fields and every point ("point 3: ...",
// naming the point's setting).
std::optional<Refusal> CheckPlan(const SweepPlan& plan);

// The most steps a crossing or a settling may take; beyond, a point is refused rather
// than run for hours (0.01 m/s at 20 ms steps over 600 pixels is 52,000 steps).
inline constexpr long long kMaxSteps = 10'000'000;
// The largest field a worker is given, cells (24 bytes each).
inline constexpr long long kMaxCells = 40'000'000;

// The values of the range from:to:step, `to` included when it is reached within a
// millionth of a step (0.5:10:0.5 gives 20 values, 10 the last); each value is
// from + k * step, so no rounding error builds up. Nothing for a step that is 0, not
// finite or pointing away from `to`, or more than `maxValues` values.
std::optional<std::vector<double>> RangeValues(double from, double to, double step, std::size_t maxValues = 1'000'000);

// Axes of a grid of points. An empty `heights` means DialogHeightFor each width; an
// empty `windSpeeds` means no wind.
struct PointAxes {
    std::vector<double> personSpeeds;
    std::vector<double> rainSpeeds;
    std::vector<int> rainAmounts;
    std::vector<int> widths;
    std::vector<int> heights;
    std::vector<double> windSpeeds;
};
// Every combination, person speed varying fastest, then wind, rain speed, amount, width
// and height (outermost): the points of one curve (one rain setting) are neighbours.
std::vector<PointSettings> MakePoints(const PointAxes& axes);

} // namespace experiment
