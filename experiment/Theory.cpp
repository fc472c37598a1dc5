#include "Theory.h"

#include "sim/Person.h"
#include "sim/Refill.h"
#include "sim/Saturate.h"
#include "sim/StepInputs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>

namespace experiment {

namespace {

// What a step at the point runs with, and the body it moves: the simulation's own
// arithmetic for the fall, the drift and the person's rectangle.
StepInputs InputsOf(const PointSettings& point, int stepMs)
{
    return StepInputs{stepMs, point.rainSpeed, point.rainAmount, point.windSpeed, false};
}
Person BodyOf(const PointSettings& point)
{
    const PersonSize size = PersonSizeFor(point.width);
    return Person(size.widthPx, size.heightPx, point.width, point.height);
}

// The rows of drops in a steady field, as the step moves and refills them. Every drop of
// a refilled row starts at the same y and falls by the same amount, so a row of drops
// keeps one y for all its drops: the field is a list of rows, not a grid. Rows never
// overtake one another, and the step's refill never places a row where one is: the list
// runs from the oldest (lowest) row to the newest (highest), each with its serial number.
class RowLattice {
public:
    RowLattice(int height, double fallPx) : m_height(height), m_fall(fallPx) {}

    // The rain's part of one step: the top occupied row is read before the move, every
    // row falls, those past the bottom leave, and the rows above the old top row plus the
    // whole rows of this fall are refilled, at y equal to their row number.
    void Step()
    {
        const int firstRow = m_y.empty() ? m_height : TruncToInt(m_y.back());
        const int fillRows = RefillRows(firstRow, m_fall, m_height);
        for (double& y : m_y)
            y += m_fall;
        while (!m_y.empty() && TruncToInt(m_y.front()) >= m_height) {
            m_y.pop_front();
            ++m_oldest;
        }
        for (int row = fillRows - 1; row >= 0; --row)
            m_y.push_back(static_cast<double>(row));
    }

    // Serial number of the oldest row present, and one past the last of those in or
    // below pixel row `from`.
    long long Oldest() const { return m_oldest; }
    long long EndAtOrBelow(int from) const
    {
        const auto end = std::partition_point(m_y.begin(), m_y.end(),
                                              [from](double y) { return TruncToInt(y) >= from; });
        return m_oldest + static_cast<long long>(end - m_y.begin());
    }

private:
    int m_height;
    double m_fall;
    std::deque<double> m_y; // oldest first
    long long m_oldest = 0;
};

// Distinct drop places (row of drops, column) that a crossing's collections meet. A
// collection takes every drop of a column from a pixel row down, so per column it takes
// the oldest rows present up to some serial number; what it takes anew are the rows past
// the last one counted there before.
class PlaceCounter {
public:
    PlaceCounter(const RowLattice& rows, int width) : m_rows(rows), m_next(static_cast<std::size_t>(width), 0) {}

    void Collect(int column, int fromRow)
    {
        long long& next = m_next[static_cast<std::size_t>(column)];
        const long long end = m_rows.EndAtOrBelow(std::max(fromRow, 0));
        const long long begin = std::max(next, m_rows.Oldest());
        if (end > begin)
            m_count += end - begin;
        next = std::max(next, end);
    }

    long long Count() const { return m_count; }

private:
    const RowLattice& m_rows;
    std::vector<long long> m_next; // per column: the first serial number not yet counted
    long long m_count = 0;
};

// The expected hits of the first crossing on a freshly settled field, as the engine runs
// it: the rain settles for FreshSettleSteps, then each step of the walk moves the rain
// and then the person, who collects the body's rectangle at its new place and the columns
// it left, each from the row the falling rain had reached when the left edge passed it.
double StepModelHits(const PointSettings& point, int stepMs)
{
    const Person body = BodyOf(point);
    const double pxPerMm = PxPerMmAt(point.width);
    const double fall = FallPerStepPx(point, stepMs);
    const double dx = point.personSpeed * pxPerMm * stepMs;
    const int top = body.TopRow();

    RowLattice rows(point.height, fall);
    const int settle = FreshSettleSteps(point, stepMs);
    for (int i = 0; i < settle; ++i)
        rows.Step();

    PlaceCounter places(rows, point.width);
    double x = body.StartX();
    for (;;) {
        rows.Step();
        const double newX = x + dx;
        const int oldCol = body.ColumnsAt(x).left;
        const ColumnSpan span = body.ColumnsAt(newX);
        const double rowsPerColumn = fall / dx;
        for (int k = 0; k < span.left - oldCol; ++k)
            places.Collect(oldCol + k, Person::SweepStartRow(top, fall, rowsPerColumn, k));
        for (int c = span.left; c < span.right; ++c)
            places.Collect(c, top);
        x = newX;
        if (newX >= point.width)
            break;
    }
    const double chance = static_cast<double>(DropsPerRow(point.rainAmount, point.width)) / point.width;
    return chance * static_cast<double>(places.Count());
}

// The drop places of the rain with wind, as the step moves them. The rows of drops stay
// rows (every drop of one falls alike), as RowLattice follows them; what the wind adds is
// each drop's own x. A place is (row of drops, the column its drop was placed in), and its
// x is what the rain's move makes of that column: the drift added once a step, and a drop
// that leaves through a side entering again upwind at its x modulo the width. Done in
// doubles, drop by drop, as the move does it: where the body's edge and a drop's path meet
// exactly (walking at the wind's speed, every drop stays where it is relative to the
// body), which side of the edge the rounding puts a drop on is what the step collects.
// Only the places the body comes near are ever followed, each from its row's refill.
class WindyRows {
public:
    WindyRows(int width, int height, double fallPx, double driftPx)
        : m_width(width), m_height(height), m_fall(fallPx), m_drift(driftPx)
    {
    }

    // One place of a row, once the body has come near it: its x after step `at` (in the
    // field), the x its last move reached before any wrap, whether it has been met, and
    // whether it has left the field for good.
    struct Place {
        double x = 0.0;
        double reached = 0.0;
        long long at = 0;
        bool met = false;
        bool gone = false;
    };
    struct Row {
        double y = 0.0;
        long long born = 0; // the step that placed it; its x are the columns then
        std::vector<Place> places; // by column, filled the first time the body comes near
    };

    // The rain's part of one step, as RowLattice::Step: the rows fall, those past the
    // bottom leave, and the emptied top rows are refilled.
    void Step()
    {
        ++m_step;
        const int firstRow = m_rows.empty() ? m_height : TruncToInt(m_rows.back().y);
        const int fillRows = RefillRows(firstRow, m_fall, m_height);
        for (Row& row : m_rows)
            row.y += m_fall;
        while (!m_rows.empty() && !(m_rows.front().y < m_height))
            m_rows.pop_front();
        for (int r = fillRows - 1; r >= 0; --r) {
            Row row;
            row.y = r;
            row.born = m_step;
            m_rows.push_back(std::move(row));
        }
    }

    long long Now() const { return m_step; }
    std::deque<Row>& Rows() { return m_rows; }

    // Place `column` of `row` after this step's move: its x in the field, and the x the
    // move took it to (beyond a side when it left through one). Null when the place has
    // been met already or has left for good (an x the wrap cannot bring back).
    Place* Locate(Row& row, int column)
    {
        if (row.places.empty()) {
            row.places.resize(static_cast<std::size_t>(m_width));
            for (int k = 0; k < m_width; ++k) {
                Place& place = row.places[static_cast<std::size_t>(k)];
                place.x = k;
                place.reached = k;
                place.at = row.born;
            }
        }
        Place& place = row.places[static_cast<std::size_t>(column)];
        if (place.met)
            return nullptr; // counted already: where it is no longer matters
        const double right = m_width;
        while (!place.gone && place.at < m_step) {
            const double moved = place.x + m_drift;
            place.reached = moved;
            if (moved >= 0.0 && moved < right) {
                place.x = moved;
            } else {
                const double entered = moved - right * std::floor(moved / right);
                if (entered >= 0.0 && entered < right)
                    place.x = entered;
                else
                    place.gone = true;
            }
            ++place.at;
        }
        return place.gone ? nullptr : &place;
    }

    // The columns of the places of `row` that lie near [from, to] (field pixels, either
    // side of the field, wrapped into it): a place's x is its column plus the drift of the
    // steps since its refill, modulo the width, to within rounding. Each column once.
    template <class Visit>
    void ForPlacesNear(const Row& row, double from, double to, Visit&& visit) const
    {
        const double shift = std::fmod(static_cast<double>(m_step - row.born) * m_drift, m_width);
        const double first = std::floor(from - shift) - 2.0;
        const double last = std::ceil(to - shift) + 2.0;
        if (!(last - first < m_width)) {
            for (int c = 0; c < m_width; ++c)
                visit(c);
            return;
        }
        // Counted from the first column modulo the width, so that a range far out (a walk
        // of a whole field in one step) still steps through whole columns.
        const int count = static_cast<int>(last - first) + 1;
        const int start = std::clamp(static_cast<int>(first - m_width * std::floor(first / m_width)), 0, m_width - 1);
        int column = start;
        for (int k = 0; k < count; ++k) {
            visit(column);
            if (++column == m_width)
                column = 0;
        }
    }

private:
    int m_width;
    int m_height;
    double m_fall;
    double m_drift;
    long long m_step = 0;
    std::deque<Row> m_rows; // oldest (lowest) first
};

// The expected hits of the first crossing on a freshly settled field in slanted rain (the
// step's collision whenever there is wind): each step the rain moves by (drift, fall),
// then the body moves by dx and meets every drop whose path over the step, taken relative
// to the body, touches its rectangle [x, x + w] x [top, height]. The drops it can meet are
// those the grid holds at the end of the step in the rows from the top of the body down
// and in the columns the body covers, stretched back along the relative motion (the same
// window the step looks in), and those that left through a side in the step (their paths
// end beyond the field). A drop that left and entered upwind is met by either path. A
// place is counted once however often its paths are met; the expectation is the count
// times the chance that a place holds a drop.
double SlantedStepModelHitsAt(const PointSettings& point, int stepMs)
{
    const Person body = BodyOf(point);
    const double pxPerMm = PxPerMmAt(point.width);
    const RainMotion rain = InputsOf(point, stepMs).Motion(pxPerMm);
    const double fall = rain.fallPx;
    const double drift = rain.driftPx;
    const double dx = point.personSpeed * pxPerMm * stepMs;
    const int width = point.width;
    const int height = point.height;
    const double top = body.TopRow();
    const double bodyWidth = body.WidthPx();
    if (width <= 0 || height <= 0 || body.WidthPx() <= 0 || !(top < height))
        return 0.0;
    // Whether the path that ended the step at (endX, endY) touched the body, which moved
    // from left edge x by dx: the step's own test.
    const auto pathMeets = [&](double endX, double endY, double x) { return body.PathMeets(endX, endY, x, dx, rain); };

    WindyRows rows(width, height, fall, drift);
    const int settle = FreshSettleSteps(point, stepMs);
    for (int i = 0; i < settle; ++i)
        rows.Step();

    long long met = 0;
    const double relative = drift - dx;
    const int firstRow = ClampedIndex(top + std::min(0.0, fall), height);
    double x = body.StartX();
    for (;;) {
        rows.Step();
        const double newX = x + dx;
        const double reachFrom = newX + std::min(0.0, relative);
        const double reachTo = newX + bodyWidth + std::max(0.0, relative);
        const int firstColumn = ClampedIndex(reachFrom, width);
        const int lastColumn = ClampedIndex(reachTo, width);
        for (WindyRows::Row& row : rows.Rows()) {
            if (!(row.y >= firstRow))
                continue;
            rows.ForPlacesNear(row, reachFrom, reachTo, [&](int c) {
                WindyRows::Place* place = rows.Locate(row, c);
                if (!place)
                    return;
                const bool leftThroughSide = !(place->reached >= 0.0 && place->reached < width);
                const int column = static_cast<int>(place->x);
                const bool meets = (leftThroughSide && pathMeets(place->reached, row.y, x))
                    || (column >= firstColumn && column <= lastColumn && pathMeets(place->x, row.y, x));
                if (meets) {
                    place->met = true;
                    ++met;
                }
            });
        }
        x = newX;
        if (newX >= width)
            break;
    }
    const double chance = static_cast<double>(DropsPerRow(point.rainAmount, point.width)) / point.width;
    return chance * static_cast<double>(met);
}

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
    return InputsOf(point, stepMs).FallPx(PxPerMmAt(point.width));
}

int RefillPeriodSteps(double fallPx)
{
    if (!(fallPx > 0.0) || fallPx >= 1.0)
        return 1;
    // The newest row's y as the step computes it, one addition per step.
    int steps = 0;
    for (double y = 0.0; y < 1.0; y += fallPx)
        ++steps;
    return steps + 1;
}

double SteadyRowDensity(double fallPx, int height)
{
    if (!(fallPx > 0.0))
        return 0.0;
    if (fallPx >= 1.0)
        return std::min(std::floor(fallPx), static_cast<double>(height)) / fallPx;
    return 1.0 / (RefillPeriodSteps(fallPx) * fallPx);
}

int FreshSettleSteps(const PointSettings& point, int stepMs)
{
    const double fall = FallPerStepPx(point, stepMs);
    return 1 + static_cast<int>(std::ceil(point.height / fall)) + 1;
}

int WakeSettleSteps(const PointSettings& point, int stepMs)
{
    const double fall = FallPerStepPx(point, stepMs);
    return static_cast<int>(std::ceil(PersonSizeFor(point.width).heightPx / fall)) + 1;
}

long long WalkSteps(const PointSettings& point, int stepMs)
{
    const double dx = point.personSpeed * PxPerMmAt(point.width) * stepMs;
    long long steps = 0;
    for (double x = BodyOf(point).StartX(); x < point.width; x += dx)
        ++steps;
    return steps;
}

double NominalHits(const PointSettings& point)
{
    return NominalHitsAt(point, point.personSpeed);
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
    predicted.stepModel =
        point.windSpeed == 0.0 ? StepModelHits(point, stepMs) : SlantedStepModelHitsAt(point, stepMs);
    return predicted;
}

double SlantedStepModelHits(const PointSettings& point, int stepMs)
{
    return SlantedStepModelHitsAt(point, stepMs);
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
