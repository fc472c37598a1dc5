#include "DriftingRows.h"

#include "Refill.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

constexpr int kBitsPerWord = 64;

// A run's x back in ascending order after entering drops were added at one end (mostly
// in order already; the few out of place are near their place).
void InsertionSort(double* xs, std::uint32_t count)
{
    for (std::uint32_t i = 1; i < count; ++i) {
        const double moving = xs[i];
        std::uint32_t j = i;
        for (; j > 0 && moving < xs[j - 1]; --j)
            xs[j] = xs[j - 1];
        xs[j] = moving;
    }
}

// One drop's move by the drift: when it lands in the field, its cell claimed and its x
// written at the target's next place (`to`: the bottom of the target's room, filled
// upwards, with the wind to the right; else its top, filled downwards), kept there only
// when the cell was free. False when it has left through a side or lies nowhere.
template <bool kRightward>
[[gnu::always_inline]] inline bool Lands(double movedX, double fieldRight, double* to, std::uint64_t* claimedRow,
                                         int& written, std::int64_t& merged)
{
    if (!(movedX >= 0.0 && movedX < fieldRight))
        return false;
    const auto c = static_cast<unsigned>(static_cast<int>(movedX));
    std::uint64_t& word = claimedRow[c / kBitsPerWord];
    const std::uint64_t bit = std::uint64_t{1} << (c % kBitsPerWord);
    const bool taken = (word & bit) != 0;
    word |= bit;
    // Written either way: no branch on a merge, which comes at random.
    if constexpr (kRightward)
        to[written] = movedX;
    else
        to[-written] = movedX;
    written += taken ? 0 : 1;
    merged += taken ? 1 : 0;
    return true;
}

} // namespace

void DriftingRows::Reset(int height, int width)
{
    m_height = std::max(height, 0);
    m_width = std::max(width, 0);
    m_wordsPerRow = (m_width + kBitsPerWord - 1) / kBitsPerWord;
    m_runs.clear();
    m_xs.clear();
    m_nextRuns.clear();
    m_nextXs.clear();
    // The bitmaps are made by the first move: a field in still air never needs them.
    m_claimed.clear();
    m_entered.clear();
    m_enteredWords.clear();
    m_pending.clear();
    m_rowBits.assign(static_cast<std::size_t>(m_wordsPerRow), 0);
}

void DriftingRows::Load(std::vector<Drop>& drops)
{
    std::sort(drops.begin(), drops.end(), [](const Drop& a, const Drop& b) { return a.y < b.y || (a.y == b.y && a.x < b.x); });
    m_runs.clear();
    m_xs.clear();
    for (const Drop& drop : drops) {
        if (m_runs.empty() || m_runs.back().y != drop.y)
            m_runs.push_back(Run{drop.y, static_cast<std::uint32_t>(m_xs.size()), 0});
        m_xs.push_back(drop.x);
        ++m_runs.back().count;
    }
}

int DriftingRows::FirstOccupiedRow() const
{
    return m_runs.empty() ? m_height : static_cast<int>(m_runs.front().y);
}

std::int64_t DriftingRows::DropCount() const
{
    std::int64_t drops = 0;
    for (const Run& run : m_runs)
        drops += run.count;
    return drops;
}

std::size_t DriftingRows::MemoryBytes() const
{
    return (m_runs.capacity() + m_nextRuns.capacity()) * sizeof(Run)
         + (m_xs.capacity() + m_nextXs.capacity()) * sizeof(double)
         + (m_claimed.capacity() + m_entered.capacity() + m_rowBits.capacity()) * sizeof(std::uint64_t)
         + m_enteredWords.capacity() * sizeof(std::uint32_t) + m_group.capacity() * sizeof(Cursor)
         + m_pending.capacity() * sizeof(Pending);
}

// The grid visits the rows from the bottom and a row from the side the wind blows towards;
// a drop written onto another replaces it. Here the visit is turned round (runs top first,
// a pixel row from the side the wind comes from), so the first drop to claim a cell is the
// one that remains, and a drop that finds its cell claimed is the one the grid replaced.
RainStepCounts DriftingRows::Move(double dy, double drift, std::size_t refillDrops, std::vector<EnteringDrop>& entering)
{
    const std::size_t cells = static_cast<std::size_t>(m_height) * static_cast<std::size_t>(m_wordsPerRow);
    if (m_entered.size() != cells)
        m_entered.assign(cells, 0);
    m_claimed.assign(cells, 0);
    m_nextRuns.clear();
    m_pending.clear();
    const auto drops = static_cast<std::size_t>(DropCount());
    m_nextXs.reserve(drops + refillDrops);
    m_nextXs.resize(drops); // each run's room: as many x as it had
    std::int64_t left = 0;
    std::int64_t merged = 0;
    std::size_t out = 0;
    for (std::size_t i = 0; i < m_runs.size();) {
        // The runs of one pixel row: the grid visits their drops together, by column.
        const int sourceRow = static_cast<int>(m_runs[i].y);
        std::size_t end = i + 1;
        while (end < m_runs.size() && static_cast<int>(m_runs[end].y) == sourceRow)
            ++end;
        MoveGroup(i, end, dy, drift, out, left, merged);
        i = end;
    }
    WriteEntering(drift > 0.0, entering, merged);
    std::erase_if(m_nextRuns, [](const Run& run) { return run.count == 0; });
    m_runs.swap(m_nextRuns);
    m_xs.swap(m_nextXs);
    RainStepCounts counts;
    counts.left = left;
    counts.merged = merged;
    counts.placed = static_cast<std::int64_t>(entering.size());
    return counts;
}

void DriftingRows::MoveGroup(std::size_t firstRun, std::size_t endRun, double dy, double drift, std::size_t& out,
                             std::int64_t& left, std::int64_t& merged)
{
    const double fieldBottom = m_height;
    // With the wind to the right the grid visits a row from the right: turned round, from
    // the left, each run from its first x. Otherwise (to the left, or a drift that is not
    // a number, which every drop leaves by) from the right.
    const bool rightward = drift > 0.0;
    m_group.clear();
    for (std::size_t k = firstRun; k < endRun; ++k) {
        const Run& run = m_runs[k];
        const double y = run.y + dy; // the grid's addition
        // As the grid's test: -1 < y < height; a y that is not a number lies nowhere. Out
        // of the rows a drop has left, and nothing enters for it.
        if (!(y > -1.0 && y < fieldBottom)) {
            left += run.count;
            continue;
        }
        m_nextRuns.push_back(Run{y, static_cast<std::uint32_t>(out), 0});
        const int size = static_cast<int>(run.count);
        m_group.push_back(Cursor{m_xs.data() + run.begin, size, rightward ? 0 : size - 1, m_nextXs.data() + out, 0,
                                 ClaimedRow(static_cast<int>(y)), y,
                                 static_cast<std::uint32_t>(m_nextRuns.size() - 1)});
        out += run.count;
    }

    std::int64_t gone = 0;
    std::int64_t lost = 0;
    if (m_group.size() == 1) {
        if (rightward)
            MoveRun<true>(m_group.front(), drift, gone, lost);
        else
            MoveRun<false>(m_group.front(), drift, gone, lost);
    } else if (rightward) {
        MoveRuns<true>(drift, gone, lost);
    } else {
        MoveRuns<false>(drift, gone, lost);
    }
    left += gone;
    merged += lost;
    for (const Cursor& cursor : m_group) {
        Run& run = m_nextRuns[cursor.run];
        if (!rightward)
            run.begin += static_cast<std::uint32_t>(cursor.size - cursor.written);
        run.count = static_cast<std::uint32_t>(cursor.written);
    }
}

template <bool kRightward>
void DriftingRows::MoveRun(Cursor& cursor, double drift, std::int64_t& gone, std::int64_t& merged)
{
    // The cursor's fields in locals: the entering drops' list, written on the rare way out,
    // would otherwise make every drop read them again.
    const double fieldRight = m_width;
    const double* const from = cursor.from;
    const int size = cursor.size;
    double* const to = kRightward ? cursor.to : cursor.to + (size - 1);
    std::uint64_t* const claimedRow = cursor.claimedRow;
    int written = 0;
    std::int64_t lost = 0;
    for (int n = 0; n < size; ++n) {
        const double movedX = from[kRightward ? n : size - 1 - n] + drift;
        if (!Lands<kRightward>(movedX, fieldRight, to, claimedRow, written, lost)) [[unlikely]]
            Leaves(movedX, cursor, gone);
    }
    cursor.written = written;
    merged += lost;
}

// Several runs in one pixel row: their drops in the order of their x across them all, as
// the grid meets them along the row.
template <bool kRightward>
void DriftingRows::MoveRuns(double drift, std::int64_t& gone, std::int64_t& merged)
{
    const double fieldRight = m_width;
    for (;;) {
        Cursor* nextUp = nullptr;
        for (Cursor& cursor : m_group) {
            if (cursor.next < 0 || cursor.next >= cursor.size)
                continue;
            if (!nextUp
                || (kRightward ? cursor.from[cursor.next] < nextUp->from[nextUp->next]
                               : cursor.from[cursor.next] > nextUp->from[nextUp->next]))
                nextUp = &cursor;
        }
        if (!nextUp)
            return;
        const double movedX = nextUp->from[nextUp->next] + drift;
        nextUp->next += kRightward ? 1 : -1;
        double* const to = kRightward ? nextUp->to : nextUp->to + (nextUp->size - 1);
        if (!Lands<kRightward>(movedX, fieldRight, to, nextUp->claimedRow, nextUp->written, merged))
            Leaves(movedX, *nextUp, gone);
    }
}

void DriftingRows::Leaves(double movedX, const Cursor& cursor, std::int64_t& gone)
{
    ++gone;
    if (!std::isfinite(movedX))
        return;
    // Through a side: the same position one or more widths over enters upwind. (For an x
    // so far out that the subtraction loses it, nothing enters.)
    const double fieldRight = m_width;
    const double enteredX = movedX - fieldRight * std::floor(movedX / fieldRight);
    if (enteredX >= 0.0 && enteredX < fieldRight)
        m_pending.push_back(Pending{EnteringDrop{RainBlob{1, enteredX, cursor.y}, movedX}, cursor.run, false});
}

// The grid writes the entering drops after the move in its order, each replacing what it
// lands on: the last one written to a cell remains, over any drop that landed there. Taken
// here in that order turned round, the first to claim a cell remains.
void DriftingRows::WriteEntering(bool rightward, std::vector<EnteringDrop>& entering, std::int64_t& merged)
{
    const bool any = !m_pending.empty();
    for (Pending& pending : m_pending) {
        const int r = static_cast<int>(pending.drop.entered.y);
        const int c = static_cast<int>(pending.drop.entered.x);
        const std::size_t word = static_cast<std::size_t>(r) * m_wordsPerRow + static_cast<std::size_t>(c / kBitsPerWord);
        const std::uint64_t bit = std::uint64_t{1} << (c % kBitsPerWord);
        if (m_entered[word] & bit) {
            ++merged; // written over by one the grid writes later
            continue;
        }
        if (m_entered[word] == 0)
            m_enteredWords.push_back(static_cast<std::uint32_t>(word));
        m_entered[word] |= bit;
        pending.kept = true;
        if (m_claimed[word] & bit) {
            ++merged;
            RemoveLanded(r, c);
        } else {
            m_claimed[word] |= bit;
        }
    }
    for (auto pending = m_pending.rbegin(); pending != m_pending.rend(); ++pending)
        entering.push_back(pending->drop);
    if (!any)
        return;
    for (const std::uint32_t word : m_enteredWords)
        m_entered[word] = 0;
    m_enteredWords.clear();
    // Into their runs, on the upwind side of the drops that landed, where they belong: the
    // landed drops moved over into the room the run has left free (each run has room for
    // as many drops as its source had, and a drop either lands or enters). A run's entering
    // drops are listed together, in the order of the x they left from; put back in order
    // should rounding have made one fall out of it.
    for (std::size_t k = 0; k < m_pending.size();) {
        const std::uint32_t runIndex = m_pending[k].run;
        std::size_t end = k;
        std::uint32_t kept = 0;
        for (; end < m_pending.size() && m_pending[end].run == runIndex; ++end)
            kept += m_pending[end].kept ? 1 : 0;
        if (kept > 0) {
            Run& run = m_nextRuns[runIndex];
            double* xs = m_nextXs.data() + run.begin;
            double* entered = xs; // where the entering drops go, in the order they are listed
            if (rightward) {
                std::copy_backward(xs, xs + run.count, xs + run.count + kept);
            } else {
                run.begin -= kept;
                xs -= kept;
                std::copy(xs + kept, xs + kept + run.count, xs);
                entered = xs + run.count + kept; // filled from the top down: listed from the right
            }
            for (std::size_t n = k; n < end; ++n) {
                if (!m_pending[n].kept)
                    continue;
                if (rightward)
                    *entered++ = m_pending[n].drop.entered.x;
                else
                    *--entered = m_pending[n].drop.entered.x;
            }
            run.count += kept;
            if (!std::is_sorted(xs, xs + run.count))
                InsertionSort(xs, run.count);
        }
        k = end;
    }
}

void DriftingRows::RemoveLanded(int row, int column)
{
    auto run = std::partition_point(m_nextRuns.begin(), m_nextRuns.end(),
                                    [row](const Run& r) { return static_cast<int>(r.y) < row; });
    for (; run != m_nextRuns.end() && static_cast<int>(run->y) == row; ++run) {
        double* const xs = m_nextXs.data() + run->begin;
        double* const end = xs + run->count;
        double* const at = std::lower_bound(xs, end, static_cast<double>(column));
        if (at != end && *at < column + 1.0) {
            std::copy(at + 1, end, at);
            --run->count;
            return;
        }
    }
}

std::int64_t DriftingRows::Refill(int fillRows, int perRow, std::mt19937& random)
{
    std::int64_t placedInAll = 0;
    m_nextRuns.clear();
    for (int i = 0; i < fillRows; ++i) {
        // After the move the claimed cells are the field's: a row of the band is empty
        // unless rain came into it, and then takes no more drops than it has free cells.
        const std::uint64_t* const taken = ClaimedRow(i);
        int held = 0;
        for (int w = 0; w < m_wordsPerRow; ++w) {
            if (taken[w] != 0) // falling rain leaves the band empty: no count to make
                held += std::popcount(taken[w]);
        }
        const int wanted = std::min(perRow, m_width - held);
        placedInAll += wanted;
        if (wanted <= 0)
            continue;
        std::fill(m_rowBits.begin(), m_rowBits.end(), 0);
        DrawRowColumns(taken, m_rowBits.data(), wanted, m_width, random);
        m_nextRuns.push_back(Run{static_cast<double>(i), static_cast<std::uint32_t>(m_xs.size()),
                                 static_cast<std::uint32_t>(wanted)});
        for (int w = 0; w < m_wordsPerRow; ++w) {
            for (std::uint64_t bits = m_rowBits[static_cast<std::size_t>(w)]; bits != 0; bits &= bits - 1)
                m_xs.push_back(w * kBitsPerWord + std::countr_zero(bits));
        }
    }
    if (!m_nextRuns.empty()) {
        m_runs.insert(m_runs.begin(), m_nextRuns.begin(), m_nextRuns.end());
        if (!std::is_sorted(m_runs.begin(), m_runs.end(), [](const Run& a, const Run& b) { return a.y < b.y; }))
            std::stable_sort(m_runs.begin(), m_runs.end(), [](const Run& a, const Run& b) { return a.y < b.y; });
    }
    m_nextRuns.clear();
    return placedInAll;
}

template <class Meets>
void DriftingRows::CollectIn(int firstRow, int lastRow, int firstColumn, int lastColumn, Meets&& meets, int& collected)
{
    // The rows the body can meet are at the bottom of the field: from the last run up.
    for (std::size_t k = m_runs.size(); k-- > 0;) {
        Run& run = m_runs[k];
        const int r = static_cast<int>(run.y);
        if (r < firstRow)
            break;
        if (r > lastRow)
            continue;
        double* const xs = m_xs.data() + run.begin;
        double* const end = xs + run.count;
        // x at or past a column lies in it or further right (x is never negative).
        double* read = std::lower_bound(xs, end, static_cast<double>(firstColumn));
        double* kept = read;
        for (; read != end && *read < lastColumn + 1.0; ++read) {
            if (meets(*read, run.y)) {
                ++collected;
                continue;
            }
            *kept++ = *read;
        }
        if (kept != read)
            run.count = static_cast<std::uint32_t>(std::copy(read, end, kept) - xs);
    }
}

void DriftingRows::DropEmptyRuns()
{
    std::erase_if(m_runs, [](const Run& run) { return run.count == 0; });
}

bool DriftingRows::TakeDrop(double x, double y)
{
    auto run = std::partition_point(m_runs.begin(), m_runs.end(), [y](const Run& r) { return r.y < y; });
    for (; run != m_runs.end() && run->y == y; ++run) {
        double* const xs = m_xs.data() + run->begin;
        double* const end = xs + run->count;
        double* const at = std::lower_bound(xs, end, x);
        if (at != end && *at == x) {
            std::copy(at + 1, end, at);
            --run->count;
            return true;
        }
    }
    return false;
}

void DriftingRows::Walk(const Person& body, double x, double dx, const RainMotion& rain,
                        const std::vector<EnteringDrop>& entering, int& collected)
{
    // Drops whose paths crossed the body and then left through a side: the body stopped
    // them, so the copies that entered upwind in their place are taken back.
    body.MeetLeavingRain(entering, x, dx, rain, [&](const EnteringDrop& gone) {
        if (TakeDrop(gone.entered.x, gone.entered.y))
            ++collected;
    });
    const Person::Reach reach = body.SlantedReach(x, dx, rain);
    if (!reach.empty) {
        CollectIn(reach.firstRow, reach.lastRow, reach.firstColumn, reach.lastColumn,
                  [&](double dropX, double dropY) { return body.PathMeets(dropX, dropY, x, dx, rain); }, collected);
    }
    DropEmptyRuns();
}

void DriftingRows::Walk(const BodyMask& body, double x, double dx, const RainMotion& rain,
                        const std::vector<EnteringDrop>& entering, int& collected)
{
    for (const EnteringDrop& gone : entering) {
        if (ShapeMeets(body, m_height, gone.exitX, gone.entered.y, x, dx, rain)
            && TakeDrop(gone.entered.x, gone.entered.y))
            ++collected;
    }
    // The cells whose drops the step can meet: the shape's frame at its new place, stretched
    // back along the relative motion, clipped to the field.
    const double newX = x + dx;
    const double relativeX = rain.driftPx - dx;
    const int top = m_height - body.Rows();
    if (m_width > 0 && m_height > 0 && body.Columns() > 0 && top < m_height) {
        const int firstColumn = ClampedIndex(newX + std::min(0.0, relativeX), m_width);
        const int lastColumn = ClampedIndex(newX + body.Columns() + std::max(0.0, relativeX), m_width);
        const int firstRow = ClampedIndex(top + std::min(0.0, rain.fallPx), m_height);
        CollectIn(firstRow, m_height - 1, firstColumn, lastColumn,
                  [&](double dropX, double dropY) { return ShapeMeets(body, m_height, dropX, dropY, x, dx, rain); },
                  collected);
    }
    DropEmptyRuns();
}
