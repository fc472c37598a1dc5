#include "StepModel.h"

#include "CrossingSteps.h"
#include "PointStep.h"
#include "Theory.h"
#include "sim/Person.h"
#include "sim/Refill.h"
#include "sim/Saturate.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace experiment {

namespace {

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
} // namespace

double StepModelHits(const PointSettings& point, int stepMs)
{
    const Person body = PointBody(point);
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

} // namespace experiment
