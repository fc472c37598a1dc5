#pragma once

#include <algorithm>
#include <string>
#include <vector>

// The summary tables for people: numbers as cells, and columns of them.
namespace sweep {

// `value` with `decimals` places ("-" when not finite, never "-0.00").
std::string Fixed(double value, int decimals);
// The same with a plus sign before a positive value ("+1.4").
std::string Signed(double value, int decimals);

// Columns of text, right-aligned, under a heading of two lines.
class TextTable {
public:
    // The new column's index.
    std::size_t AddColumn(std::string title, std::string unit)
    {
        m_columns.push_back({std::move(title), std::move(unit), {}});
        return m_columns.size() - 1;
    }
    void Add(std::size_t column, std::string cell) { m_columns[column].cells.push_back(std::move(cell)); }

    std::string Text() const
    {
        std::vector<std::size_t> widths;
        std::size_t rows = 0;
        for (const Column& column : m_columns) {
            std::size_t width = std::max(column.title.size(), column.unit.size());
            for (const std::string& cell : column.cells)
                width = std::max(width, cell.size());
            widths.push_back(width);
            rows = std::max(rows, column.cells.size());
        }
        std::string text;
        const auto line = [&](auto cellOf) {
            std::string out;
            for (std::size_t c = 0; c < m_columns.size(); ++c) {
                const std::string cell = cellOf(m_columns[c]);
                out += std::string(widths[c] - cell.size() + (c == 0 ? 0 : 2), ' ') + cell;
            }
            out.erase(out.find_last_not_of(' ') + 1);
            text += out + "\n";
        };
        line([](const Column& column) { return column.title; });
        line([](const Column& column) { return column.unit; });
        for (std::size_t r = 0; r < rows; ++r)
            line([r](const Column& column) { return r < column.cells.size() ? column.cells[r] : std::string(); });
        return text;
    }

private:
    struct Column {
        std::string title;
        std::string unit;
        std::vector<std::string> cells;
    };
    std::vector<Column> m_columns;
};


} // namespace sweep
