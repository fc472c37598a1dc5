#include "RainRows.h"

#include "Refill.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>

namespace {

constexpr int kBitsPerWord = 64;

std::uint64_t BitOf(int column)
{
    return std::uint64_t{1} << (column % kBitsPerWord);
}

// The words' bits of columns [left, right), cleared and counted into `cleared`; whether
// any was set.
bool ClearRun(std::uint64_t* bits, int left, int right, int& counted)
{
    int cleared = 0;
    for (int w = left / kBitsPerWord; w * kBitsPerWord < right; ++w) {
        const int from = std::max(left - w * kBitsPerWord, 0);
        const int to = std::min(right - w * kBitsPerWord, kBitsPerWord); // exclusive
        const std::uint64_t high = to == kBitsPerWord ? ~std::uint64_t{0} : (std::uint64_t{1} << to) - 1;
        const std::uint64_t run = high & ~((std::uint64_t{1} << from) - 1);
        cleared += std::popcount(bits[w] & run);
        bits[w] &= ~run;
    }
    counted += cleared;
    return cleared > 0;
}

// Rows by y, for a list that is in order but for a few rows (the move with wind makes
// its rows in the order of their columns within each source row).
template <class Row>
void SortByY(std::vector<Row>& rows)
{
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (!(rows[i].y < rows[i - 1].y))
            continue;
        const Row moving = rows[i];
        std::size_t j = i;
        for (; j > 0 && moving.y < rows[j - 1].y; --j)
            rows[j] = rows[j - 1];
        rows[j] = moving;
    }
}

} // namespace

void RainRows::Reset(int height, int width)
{
    m_height = std::max(height, 0);
    m_width = std::max(width, 0);
    m_wordsPerRow = (m_width + kBitsPerWord - 1) / kBitsPerWord;
    m_rows.clear();
    m_bits.clear();
    m_freeSlots.clear();
    m_next.clear();
    m_mask.assign(static_cast<std::size_t>(m_wordsPerRow), 0);
    m_entering.clear();
    m_drift.Reset(m_height, m_width);
    m_drifting = false;
}

std::uint32_t RainRows::NewSlot()
{
    if (!m_freeSlots.empty()) {
        const std::uint32_t slot = m_freeSlots.back();
        m_freeSlots.pop_back();
        std::fill_n(Bits(slot), m_wordsPerRow, 0);
        return slot;
    }
    const auto slot = static_cast<std::uint32_t>(m_wordsPerRow == 0 ? m_bits.size() : m_bits.size() / m_wordsPerRow);
    m_bits.resize(m_bits.size() + static_cast<std::size_t>(m_wordsPerRow), 0);
    return slot;
}

bool RainRows::Empty(const Row& row) const
{
    const std::uint64_t* bits = Bits(row.slot);
    return std::all_of(bits + row.firstWord, bits + std::max(row.firstWord, row.endWord),
                       [](std::uint64_t w) { return w == 0; });
}

int RainRows::Count(const Row& row) const
{
    const std::uint64_t* bits = Bits(row.slot);
    int count = 0;
    for (int w = row.firstWord; w < row.endWord; ++w)
        count += std::popcount(bits[w]);
    return count;
}

void RainRows::DropEmptyRows(std::vector<Row>& rows)
{
    std::size_t kept = 0;
    for (const Row& row : rows) {
        if (Empty(row))
            FreeSlot(row.slot);
        else
            rows[kept++] = row;
    }
    rows.resize(kept);
}

int RainRows::FirstOccupiedRow() const
{
    if (m_drifting)
        return m_drift.FirstOccupiedRow();
    return m_rows.empty() ? m_height : static_cast<int>(m_rows.front().y);
}

std::int64_t RainRows::DropCount() const
{
    if (m_drifting)
        return m_drift.DropCount();
    std::int64_t drops = 0;
    for (const Row& row : m_rows)
        drops += Count(row);
    return drops;
}

std::size_t RainRows::MemoryBytes() const
{
    return m_rows.capacity() * sizeof(Row) + m_next.capacity() * sizeof(Row)
         + (m_bits.capacity() + m_mask.capacity()) * sizeof(std::uint64_t)
         + m_freeSlots.capacity() * sizeof(std::uint32_t) + m_entering.capacity() * sizeof(EnteringDrop)
         + (m_spanLeft.capacity() + m_spanRight.capacity()) * sizeof(int) + m_drift.MemoryBytes()
         + m_turnOver.capacity() * sizeof(DriftingRows::Drop);
}

void RainRows::WriteCells(CTypedMatrix<RainBlob>& grid) const
{
    for (int i = 0; i < m_height; ++i)
        for (int j = 0; j < m_width; ++j)
            grid.rowPtr[i][j] = RainBlob{0, static_cast<double>(j), static_cast<double>(i)};
    ForEachDrop([&grid](int r, int c, double x, double y) { grid.rowPtr[r][c] = RainBlob{1, x, y}; });
}

RainStepCounts RainRows::Advance(const StepInputs& inputs, double pxPerMm, std::mt19937& random)
{
    const double dy = inputs.FallPx(pxPerMm);
    assert(!(dy < 0.0) && "rain that rises is the grid's alone");
    // Counted before the move: these top rows are empty after it and get fresh drops.
    const int fillRows = RefillRows(FirstOccupiedRow(), dy, m_height);
    const int perRow = DropsPerRow(inputs.rainAmount, m_width);
    m_entering.clear();
    if (inputs.Windless()) {
        if (m_drifting)
            ToStill();
        RainStepCounts counts = MoveStraight(dy);
        counts.placed += Refill(fillRows, perRow, random);
        return counts;
    }
    if (!m_drifting)
        ToDrifting();
    const auto refillDrops = static_cast<std::size_t>(std::max(fillRows, 0)) * static_cast<std::size_t>(std::max(perRow, 0));
    RainStepCounts counts = m_drift.Move(dy, inputs.DriftPx(pxPerMm), refillDrops, m_entering);
    counts.placed += m_drift.Refill(fillRows, perRow, random);
    return counts;
}

void RainRows::ToDrifting()
{
    m_turnOver.clear();
    ForEachDrop([this](int, int, double x, double y) { m_turnOver.push_back(DriftingRows::Drop{x, y}); });
    m_rows.clear();
    m_bits.clear();
    m_freeSlots.clear();
    m_drift.Load(m_turnOver);
    m_drifting = true;
}

// The drops of one y whose x lie the same distance past their columns make one row.
void RainRows::ToStill()
{
    m_turnOver.clear();
    m_drift.ForEachDrop([this](int, int, double x, double y) { m_turnOver.push_back(DriftingRows::Drop{x, y}); });
    std::sort(m_turnOver.begin(), m_turnOver.end(), [](const DriftingRows::Drop& a, const DriftingRows::Drop& b) {
        const double offsetA = a.x - static_cast<int>(a.x);
        const double offsetB = b.x - static_cast<int>(b.x);
        return a.y < b.y || (a.y == b.y && offsetA < offsetB);
    });
    m_rows.clear();
    m_bits.clear();
    m_freeSlots.clear();
    for (const DriftingRows::Drop& drop : m_turnOver) {
        const int c = static_cast<int>(drop.x);
        const double offset = drop.x - c; // exact: x lies in [c, c + 1)
        if (m_rows.empty() || m_rows.back().y != drop.y || m_rows.back().xOffset != offset)
            m_rows.push_back(Row{drop.y, offset, NewSlot(), 0, 0});
        SetBit(m_rows.back(), c);
    }
    m_turnOver.clear();
    m_drift.Load(m_turnOver);
    m_drifting = false;
}

// Every row falls by dy. Rows that land in the same pixel row are next to each other (the
// order of y is kept by the fall), and the grid's move, bottom row first, writes the drop
// that started higher last: here the rows come top first, so a row keeps only the
// columns that no row before it in the same pixel row has taken.
RainStepCounts RainRows::MoveStraight(double dy)
{
    std::int64_t left = 0;
    std::int64_t merged = 0;
    const double fieldBottom = m_height;
    const int words = m_wordsPerRow;
    std::uint64_t* const mask = m_mask.data();
    std::size_t kept = 0;
    int pixelRow = -1;          // of the last row kept
    std::uint32_t firstSlot = 0; // the first row kept in that pixel row
    bool masked = false;         // `mask` holds the columns taken in pixelRow
    Row* const rows = m_rows.data();
    const std::size_t count = m_rows.size();
    for (std::size_t i = 0; i < count; ++i) {
        // In place, field by field: a copy of the whole record through the stack, its y
        // stored alone and read back with the rest, stalls on the store for every row.
        Row& row = rows[i];
        std::uint64_t* const bits = Bits(row.slot);
        row.y += dy;
        // As the grid's test: -1 < y < height, and a y that is not a number lies nowhere.
        if (!(row.y > -1.0 && row.y < fieldBottom)) {
            left += Count(row);
            FreeSlot(row.slot);
            continue;
        }
        const int r = static_cast<int>(row.y);
        if (r != pixelRow) {
            pixelRow = r;
            firstSlot = row.slot;
            masked = false;
            if (kept != i)
                rows[kept] = row;
            ++kept;
            continue;
        }
        if (!masked) {
            std::copy_n(Bits(firstSlot), words, mask);
            masked = true;
        }
        std::uint64_t any = 0;
        for (int w = 0; w < words; ++w) {
            if (const std::uint64_t lost = bits[w] & mask[w]) {
                merged += std::popcount(lost);
                bits[w] &= ~lost;
            }
            mask[w] |= bits[w];
            any |= bits[w];
        }
        if (any == 0) {
            FreeSlot(row.slot);
            continue;
        }
        if (kept != i)
            rows[kept] = row;
        ++kept;
    }
    m_rows.resize(kept);
    RainStepCounts counts;
    counts.left = left;
    counts.merged = merged;
    return counts;
}

// Places perRow drops in each of the top fillRows rows, as the grid's refill: the same
// picks from `random`, a pick that finds its cell taken drawn again.
std::int64_t RainRows::Refill(int fillRows, int perRow, std::mt19937& random)
{
    const int words = m_wordsPerRow;
    std::uint64_t* const taken = m_mask.data();
    std::int64_t placedInAll = 0;
    m_next.clear();
    std::size_t existing = 0; // the first row of the field at or below pixel row i
    for (int i = 0; i < fillRows; ++i) {
        // A row of the band is empty unless rain came into it; then it takes no more drops
        // than it has free cells.
        std::fill_n(taken, words, 0);
        while (existing < m_rows.size() && static_cast<int>(m_rows[existing].y) < i)
            ++existing;
        int held = 0;
        for (std::size_t k = existing; k < m_rows.size() && static_cast<int>(m_rows[k].y) == i; ++k) {
            const std::uint64_t* bits = Bits(m_rows[k].slot);
            for (int w = 0; w < words; ++w)
                taken[w] |= bits[w];
        }
        for (int w = 0; w < words; ++w)
            held += std::popcount(taken[w]);
        const int wanted = std::min(perRow, m_width - held);
        placedInAll += wanted;
        if (wanted <= 0)
            continue;
        const std::uint32_t slot = NewSlot();
        DrawRowColumns(taken, Bits(slot), wanted, m_width, random);
        m_next.push_back(Row{static_cast<double>(i), 0.0, slot, 0, words});
    }
    if (!m_next.empty()) {
        m_rows.insert(m_rows.begin(), m_next.begin(), m_next.end());
        SortByY(m_rows);
    }
    return placedInAll;
}

double RainRows::Walk(const Person& body, double x, double dx, const RainMotion& rain, int& collected)
{
    if (m_drifting) {
        m_drift.Walk(body, x, dx, rain, m_entering, collected);
        return x + dx;
    }
    if (rain.slanted)
        WalkSlanted(body, x, dx, rain, collected);
    else
        WalkStraight(body, x, dx, rain.fallPx, collected);
    if (m_maybeEmpty)
        DropEmptyRows(m_rows);
    m_maybeEmpty = false;
    return x + dx;
}

void RainRows::WalkStraight(const Person& body, double x, double dx, double dy, int& collected)
{
    // The run of columns the move collects in each pixel row, rows from the top.
    m_spanLeft.clear();
    m_spanRight.clear();
    int firstSpanRow = m_height;
    body.MoveBySpans(x, dx, dy, [&](int r, int left, int right) {
        if (firstSpanRow == m_height)
            firstSpanRow = r;
        m_spanLeft.resize(static_cast<std::size_t>(r - firstSpanRow), 0);
        m_spanRight.resize(static_cast<std::size_t>(r - firstSpanRow), 0);
        m_spanLeft.push_back(left);
        m_spanRight.push_back(right);
    });
    const int lastSpanRow = firstSpanRow + static_cast<int>(m_spanLeft.size()); // exclusive
    // The rows it meets are at the bottom of the field: from the last one up.
    for (std::size_t k = m_rows.size(); k-- > 0;) {
        const int r = static_cast<int>(m_rows[k].y);
        if (r < firstSpanRow)
            break;
        if (r >= lastSpanRow)
            continue;
        const auto at = static_cast<std::size_t>(r - firstSpanRow);
        if (m_spanLeft[at] < m_spanRight[at]
            && ClearRun(Bits(m_rows[k].slot), m_spanLeft[at], m_spanRight[at], collected) && Empty(m_rows[k]))
            m_maybeEmpty = true;
    }
}

void RainRows::WalkSlanted(const Person& body, double x, double dx, const RainMotion& rain, int& collected)
{
    // Still air (the slanted collision asked for): no drop has left through a side.
    const Person::Reach reach = body.SlantedReach(x, dx, rain);
    if (reach.empty)
        return;
    for (std::size_t k = m_rows.size(); k-- > 0;) {
        const Row& row = m_rows[k];
        const int r = static_cast<int>(row.y);
        if (r < reach.firstRow)
            break;
        if (r > reach.lastRow)
            continue;
        std::uint64_t* const bits = Bits(row.slot);
        const int endWord = std::min(row.endWord, reach.lastColumn / kBitsPerWord + 1);
        for (int w = std::max(reach.firstColumn / kBitsPerWord, row.firstWord); w < endWord; ++w) {
            for (std::uint64_t word = bits[w]; word != 0; word &= word - 1) {
                const int c = w * kBitsPerWord + std::countr_zero(word);
                if (c < reach.firstColumn || c > reach.lastColumn)
                    continue;
                if (body.PathMeets(c + row.xOffset, row.y, x, dx, rain)) {
                    bits[w] &= ~BitOf(c);
                    ++collected;
                    m_maybeEmpty = true;
                }
            }
        }
    }
}

double RainRows::Walk(const BodyMask& body, double x, double dx, const RainMotion& rain, int& collected)
{
    if (m_drifting) {
        m_drift.Walk(body, x, dx, rain, m_entering, collected);
        return x + dx;
    }
    // Still air: no drop has left through a side.
    // The cells whose drops the step can meet: the shape's frame at its new place, stretched
    // back along the relative motion, clipped to the field.
    const double newX = x + dx;
    const double relativeX = rain.driftPx - dx;
    const int top = m_height - body.Rows();
    if (m_width > 0 && m_height > 0 && body.Columns() > 0 && top < m_height) {
        const int firstColumn = ClampedIndex(newX + std::min(0.0, relativeX), m_width);
        const int lastColumn = ClampedIndex(newX + body.Columns() + std::max(0.0, relativeX), m_width);
        const int firstRow = ClampedIndex(top + std::min(0.0, rain.fallPx), m_height);
        for (std::size_t k = m_rows.size(); k-- > 0;) {
            const Row& row = m_rows[k];
            if (static_cast<int>(row.y) < firstRow)
                break;
            std::uint64_t* const bits = Bits(row.slot);
            const int endWord = std::min(row.endWord, lastColumn / kBitsPerWord + 1);
            for (int w = std::max(firstColumn / kBitsPerWord, row.firstWord); w < endWord; ++w) {
                for (std::uint64_t word = bits[w]; word != 0; word &= word - 1) {
                    const int c = w * kBitsPerWord + std::countr_zero(word);
                    if (c < firstColumn || c > lastColumn)
                        continue;
                    if (DriftingRows::ShapeMeets(body, m_height, c + row.xOffset, row.y, x, dx, rain)) {
                        bits[w] &= ~BitOf(c);
                        ++collected;
                        m_maybeEmpty = true;
                    }
                }
            }
        }
    }
    if (m_maybeEmpty)
        DropEmptyRows(m_rows);
    m_maybeEmpty = false;
    return newX;
}
