#include "Theory.h"

#include "sim/Saturate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>

namespace experiment {

namespace {

// Pixels per millimetre at a view width: the field is 10 m wide, and m/s times ms is mm.
double PxPerMm(int width)
{
    return width / (10.0 * 1000);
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
        const int fillRows = std::min(m_height, SaturatingAdd(firstRow, TruncToInt(m_fall)));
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
    const PersonSize person = PersonSizeFor(point.width);
    const double pxPerMm = PxPerMm(point.width);
    const double fall = FallPerStepPx(point, stepMs);
    const double dx = point.personSpeed * pxPerMm * stepMs;
    const int top = point.height - person.heightPx;

    RowLattice rows(point.height, fall);
    const int settle = FreshSettleSteps(point, stepMs);
    for (int i = 0; i < settle; ++i)
        rows.Step();

    PlaceCounter places(rows, point.width);
    double x = -person.widthPx;
    for (;;) {
        rows.Step();
        const double newX = x + dx;
        const int oldCol = std::max(TruncToInt(x), 0);
        const int unclampedNewCol = TruncToInt(newX);
        const int newCol = std::clamp(unclampedNewCol, 0, point.width);
        const int endCol = std::clamp(SaturatingAdd(unclampedNewCol, person.widthPx), 0, point.width);
        const double rowsPerColumn = fall / dx;
        for (int k = 0; k < newCol - oldCol; ++k)
            places.Collect(oldCol + k, TruncToInt((top + fall) - k * rowsPerColumn));
        for (int c = newCol; c < endCol; ++c)
            places.Collect(c, top);
        x = newX;
        if (newX >= point.width)
            break;
    }
    const double chance = static_cast<double>(DropsPerRow(point.rainAmount, point.width)) / point.width;
    return chance * static_cast<double>(places.Count());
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

int DropsPerRow(int rainAmount, int width)
{
    const std::int64_t perRow = (std::int64_t{rainAmount} * width) / 100;
    return static_cast<int>(std::clamp<std::int64_t>(perRow, 0, width));
}

double FallPerStepPx(const PointSettings& point, int stepMs)
{
    return PxPerMm(point.width) * point.rainSpeed * stepMs;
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
    const PersonSize person = PersonSizeFor(point.width);
    const double dx = point.personSpeed * PxPerMm(point.width) * stepMs;
    long long steps = 0;
    for (double x = -person.widthPx; x < point.width; x += dx)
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
        point.windSpeed == 0.0 ? StepModelHits(point, stepMs) : std::numeric_limits<double>::quiet_NaN();
    return predicted;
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
