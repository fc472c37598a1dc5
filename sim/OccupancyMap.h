#pragma once

#include "GridScan.h"
#include "RainBlob.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

// Which cells of the rain grid hold a drop: one bit per cell, each grid row a run of
// 64-cell words (bit k of word w is column 64 w + k; the bits past the last column stay
// clear). The cells' `occupied` flags are the truth and this is a copy of them, kept equal
// by the rain field (RainField), the only writer of cells, so that the rain's move finds
// its drops in 21 KB of bits (the dialog's view) instead of reading the 3.9 MB of cells.
class OccupancyMap {
public:
    // Every cell empty, for a grid of height x width cells (none for a negative count).
    void Reset(int height, int width)
    {
        m_height = std::max(height, 0);
        m_width = std::max(width, 0);
        m_wordsPerRow = (m_width + grid_scan::kBlock - 1) / grid_scan::kBlock;
        m_words.assign(static_cast<std::size_t>(m_height) * static_cast<std::size_t>(m_wordsPerRow), 0);
    }
    // The map as the cells are, `cells` a grid of the map's size.
    void Rebuild(const RainBlob* const* cells)
    {
        for (int i = 0; i < m_height; ++i)
            ReadRow(cells[i], RowWords(i));
    }
    // Whether every bit is its cell's flag.
    bool Agrees(const RainBlob* const* cells) const
    {
        std::vector<std::uint64_t> row(static_cast<std::size_t>(m_wordsPerRow));
        for (int i = 0; i < m_height; ++i) {
            ReadRow(cells[i], row.data());
            if (!std::equal(row.begin(), row.end(), RowWords(i)))
                return false;
        }
        return true;
    }

    int WordsPerRow() const { return m_wordsPerRow; }
    // The words of row i, and of all rows from the top (row i at i * WordsPerRow()).
    std::uint64_t* RowWords(int i) { return m_words.data() + static_cast<std::ptrdiff_t>(i) * m_wordsPerRow; }
    const std::uint64_t* RowWords(int i) const
    {
        return m_words.data() + static_cast<std::ptrdiff_t>(i) * m_wordsPerRow;
    }
    std::uint64_t* Words() { return m_words.data(); }

    // The first row holding a drop; the height when none does.
    int FirstOccupiedRow() const
    {
        const auto first = std::find_if(m_words.begin(), m_words.end(), [](std::uint64_t w) { return w != 0; });
        if (first == m_words.end())
            return m_height;
        return static_cast<int>((first - m_words.begin()) / m_wordsPerRow);
    }

private:
    // The flags of a row of cells into its words.
    void ReadRow(const RainBlob* row, std::uint64_t* words) const
    {
        int j = 0;
        int w = 0;
        for (; j + grid_scan::kBlock <= m_width; j += grid_scan::kBlock, ++w)
            words[w] = grid_scan::OccupiedOfBlock(row + j);
        if (j < m_width)
            words[w] = grid_scan::OccupiedOfFew(row + j, m_width - j);
    }

    std::vector<std::uint64_t> m_words;
    int m_height = 0;
    int m_width = 0;
    int m_wordsPerRow = 0;
};

// Bit operations on a map's words, for the loops of the step, which keep the words'
// address and the row length in locals (stores to cells may alias any member).
namespace occupancy {

[[gnu::always_inline]] inline std::uint64_t& WordOf(std::uint64_t* words, int wordsPerRow, int row, int column)
{
    return words[static_cast<std::ptrdiff_t>(row) * wordsPerRow + column / grid_scan::kBlock];
}
[[gnu::always_inline]] inline std::uint64_t BitOf(int column)
{
    return std::uint64_t{1} << (column % grid_scan::kBlock);
}
// Column's bit of its word, 1 or 0: a number the move adds to its count of merges.
[[gnu::always_inline]] inline std::uint64_t BitIn(std::uint64_t word, int column)
{
    return (word >> (column % grid_scan::kBlock)) & 1u;
}

// Calls visit(column) for every set bit of a row's words from left to right, each word
// read as the visit reaches it (as ForEachDrop reads a block's flags).
template <class Visit>
[[gnu::always_inline]] inline void ForEachSet(const std::uint64_t* words, int wordCount, Visit&& visit)
{
    for (int w = 0; w < wordCount; ++w) {
        for (std::uint64_t bits = words[w]; bits != 0; bits &= bits - 1)
            visit(w * grid_scan::kBlock + std::countr_zero(bits));
    }
}

// The same from right to left (as ForEachDropFromRight).
template <class Visit>
[[gnu::always_inline]] inline void ForEachSetFromRight(const std::uint64_t* words, int wordCount, Visit&& visit)
{
    for (int w = wordCount - 1; w >= 0; --w) {
        for (std::uint64_t bits = words[w]; bits != 0;) {
            const int k = 63 - std::countl_zero(bits);
            bits &= ~(std::uint64_t{1} << k);
            visit(w * grid_scan::kBlock + k);
        }
    }
}

inline int Count(const std::uint64_t* words, int wordCount)
{
    int count = 0;
    for (int w = 0; w < wordCount; ++w)
        count += std::popcount(words[w]);
    return count;
}

} // namespace occupancy
