#include "StepModel.h"

#include "CrossingSteps.h"
#include "PointStep.h"
#include "Theory.h"
#include "sim/Person.h"
#include "sim/Refill.h"
#include "sim/Saturate.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace experiment {

namespace {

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
// Merges are not followed (a place is counted as if no drop ever landed on it), which puts
// this count 0.3 to 0.7 % above the step's means at amount 40 in 3 m/s winds
// (docs/theory.md, section 2).
} // namespace

double SlantedStepModelHits(const PointSettings& point, int stepMs)
{
    const Person body = PointBody(point);
    const double pxPerMm = PxPerMmAt(point.width);
    const RainMotion rain = PointStepInputs(point, stepMs).Motion(pxPerMm);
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

} // namespace experiment
