#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// A sweep's columns described once, as data: each mode lists its point's settings and its
// crossings' and summaries' results as tables of columns (its ColumnTables, Rows.h;
// HitsColumns.cpp, WaterColumns.cpp), and every output walks those tables: the CSV rows
// and their column lines, merge's and --resume's reading back, the JSON and the table for
// people. A setting added to a point is one entry there.
namespace sweep {

// Whether the rows name the body's shape: only a sweep with a shape other than the upright
// box has those columns, so that the box's files stay as they always were. Parts: a
// physical body in 3-D, which adds the water by part.
enum class ShapeColumns { Left, Shown, Parts };

// Which sweeps have a column: every one, those whose rows name the shape (Shown or
// Parts), or those of a body in 3-D alone.
enum class ColumnWhen { Always, Shaped, Parts };

constexpr bool Shows(ColumnWhen when, ShapeColumns shapes)
{
    switch (when) {
    case ColumnWhen::Always: return true;
    case ColumnWhen::Shaped: return shapes != ShapeColumns::Left;
    case ColumnWhen::Parts: return shapes == ShapeColumns::Parts;
    }
    return false;
}

// One value of a row, as each output spells it: a number (the CSV's shortest round trip,
// the JSON's with null where it is not finite), a whole number, or a word.
struct Cell {
    enum class Kind { Number, Whole, Word };
    Kind kind = Kind::Number;
    double number = 0.0;
    long long whole = 0;
    std::string_view word; // lives as long as what the cell was taken from

    static Cell Of(double value) { return {Kind::Number, value, 0, {}}; }
    static Cell Whole(long long value) { return {Kind::Whole, 0.0, value, {}}; }
    static Cell Word(std::string_view value) { return {Kind::Word, 0.0, 0, value}; }
};

// The cell as the CSV files and the table for people write it ("4.5", "600", "ellipse").
std::string CsvText(const Cell& cell);
// Appends a comma and the cell's text.
void AppendCell(std::string& row, const Cell& cell);

// A column of results (a crossing's, a summary's): its name in the CSV files, which sweeps
// have it, its value, and how a crossing's row is read back (none: the row is checked by
// writing it again from the plan). `read` throws CsvError naming the column.
template <class Row>
struct Column {
    const char* name;
    ColumnWhen when = ColumnWhen::Always;
    Cell (*cell)(const Row&) = nullptr;
    void (*read)(Row&, std::string_view field, const char* name) = nullptr;
};

// A setting of a point: a column of both CSV files, a member of the JSON's points and a
// column or words of the table for people.
template <class Point>
struct PointColumn {
    const char* name; // in the CSV files
    ColumnWhen when = ColumnWhen::Always;
    Cell (*cell)(const Point&) = nullptr;
    // Reads the CSV field back into the point (none: the checker writes the row again from
    // the plan and compares).
    void (*read)(Point&, std::string_view field, const char* name) = nullptr;
    // The JSON member: neighbouring columns of one name are one array ("body": [h, d, b]);
    // none: not in the JSON. `jsonWhen` is which sweeps' JSON has it.
    const char* json = nullptr;
    ColumnWhen jsonWhen = ColumnWhen::Always;
    // The table for people: a column `title` in `unit` where the sweep's points differ in
    // what `shown` gives (none: the CSV's text), or always for the curve's axis; none: the
    // setting only has words. `words` (", rain 4.5 m/s") are said once in the table's
    // heading when every point shares them, and name each curve where they differ.
    const char* title = nullptr;
    const char* unit = "";
    bool axis = false;
    std::string (*shown)(const Point&) = nullptr;
    std::string (*words)(const Point&) = nullptr;
};

// The names of the columns a sweep's rows have, each after a comma.
template <class Columns>
void AppendNames(std::string& line, const Columns& columns, ShapeColumns shapes)
{
    for (const auto& column : columns) {
        if (Shows(column.when, shapes)) {
            line += ',';
            line += column.name;
        }
    }
}

// The cells of `row` in those columns, each after a comma.
template <class Columns, class Row>
void AppendCells(std::string& line, const Columns& columns, const Row& row, ShapeColumns shapes)
{
    for (const auto& column : columns) {
        if (Shows(column.when, shapes))
            AppendCell(line, column.cell(row));
    }
}

// Reads the fields from `field` on into `row`, one a column the sweep's rows have, through
// the columns that read back (the others' fields are passed over); `field` ends past them.
template <class Columns, class Row, class Field>
void ReadColumns(const Columns& columns, ShapeColumns shapes, Row& row, Field& field)
{
    for (const auto& column : columns) {
        if (!Shows(column.when, shapes))
            continue;
        if (column.read)
            column.read(row, *field, column.name);
        ++field;
    }
}

// How many columns of those a sweep's rows have.
template <class Columns>
std::size_t CountShown(const Columns& columns, ShapeColumns shapes)
{
    std::size_t count = 0;
    for (const auto& column : columns)
        count += Shows(column.when, shapes) ? 1 : 0;
    return count;
}

} // namespace sweep
