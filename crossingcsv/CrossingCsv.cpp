#include "crossingcsv/CrossingCsv.h"

#include "crossingcsv/ReadField.h"
#include "crossingcsv/Rows.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace sweep {

std::vector<std::string_view> RowFields(std::string_view row)
{
    if (row.ends_with('\n'))
        row.remove_suffix(1);
    std::vector<std::string_view> fields;
    while (true) {
        const std::size_t comma = row.find(',');
        fields.push_back(row.substr(0, comma));
        if (comma == std::string_view::npos)
            return fields;
        row.remove_prefix(comma + 1);
    }
}

std::string CsvText(const Cell& cell)
{
    switch (cell.kind) {
    case Cell::Kind::Number: return FormatNumber(cell.number);
    case Cell::Kind::Whole: return std::to_string(cell.whole);
    case Cell::Kind::Word: return std::string(cell.word);
    }
    return {};
}

void AppendCell(std::string& row, const Cell& cell)
{
    row += ',';
    switch (cell.kind) {
    case Cell::Kind::Number: row += FormatNumber(cell.number); return;
    case Cell::Kind::Whole: {
        char digits[24];
        row.append(digits, std::to_chars(digits, digits + sizeof digits, cell.whole).ptr);
        return;
    }
    case Cell::Kind::Word: row += cell.word; return;
    }
}

ShapeColumns ShapeColumnsOf(const experiment::SweepPlan& plan)
{
    return experiment::IsShaped(plan) ? ShapeColumns::Shown : ShapeColumns::Left;
}

std::string CrossingColumns(ShapeColumns shapes)
{
    return CrossingColumnsOf<experiment::HitsMode>(shapes);
}

std::string CrossingRow(const experiment::SweepPlan& plan, const experiment::CrossingResult& result,
                        ShapeColumns shapes)
{
    return CrossingRowOf<experiment::HitsMode>(plan, result, shapes);
}

CrossingRecord ParseCrossingRow(std::string_view row)
{
    const std::vector<std::string_view> fields = RowFields(row);
    const std::size_t plain = CrossingFieldCount<experiment::HitsMode>(ShapeColumns::Left);
    const std::size_t shaped = CrossingFieldCount<experiment::HitsMode>(ShapeColumns::Shown);
    if (fields.size() != plain && fields.size() != shaped)
        throw CsvError("a row has " + std::to_string(fields.size()) + " fields, not " + std::to_string(plain) +
                       " (or " + std::to_string(shaped) + " with the body's shape)");
    CrossingRecord record;
    record.shapes = fields.size() == shaped ? ShapeColumns::Shown : ShapeColumns::Left;
    auto field = fields.begin();
    record.result.index = ReadField<std::size_t>(*field++, "crossing");
    ReadColumns(TablesOf<experiment::HitsMode>().point, record.shapes, record.point, field);
    record.stepMs = ReadField<int>(*field++, "step_ms");
    record.result.repeat = ReadField<int>(*field++, "repeat");
    record.result.seed = ReadField<std::uint32_t>(*field++, "seed");
    ReadColumns(TablesOf<experiment::HitsMode>().crossing, record.shapes, record.result, field);
    return record;
}

std::string SummaryColumns(ShapeColumns shapes)
{
    return SummaryColumnsOf<experiment::HitsMode>(shapes);
}

std::string SummaryRow(const experiment::PointSummary& summary, ShapeColumns shapes)
{
    return SummaryRowOf<experiment::HitsMode>(summary, shapes);
}

} // namespace sweep
