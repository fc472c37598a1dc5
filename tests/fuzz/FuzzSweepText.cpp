// The sweep tool's readers on any text: a value list is refused or gives at most the
// allowed number of finite values, each written back and read as itself; a crossing row
// is refused or reads as a crossing that writes out as the very same row.
#include "ByteReader.h"
#include "crossingcsv/CrossingCsv.h"
#include "settings/ValueList.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Equal, or both NaN. (A row's "-0" is written back as "0", which reads as equal.)
bool Same(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

void CheckList(const std::string& text)
{
    try {
        const sweep::ValueList list = sweep::ParseValueList(text);
        FUZZ_CHECK(!list.values.empty());
        FUZZ_CHECK(list.values.size() <= sweep::kMaxListValues);
        for (const double value : list.values) {
            FUZZ_CHECK(std::isfinite(value));
            FUZZ_CHECK(std::strtod(sweep::FormatNumber(value).c_str(), nullptr) == value);
        }
    } catch (const sweep::ValueListError&) {
    }
}

void CheckRow(const std::string& text)
{
    sweep::CrossingRecord record;
    try {
        record = sweep::ParseCrossingRow(text);
    } catch (const sweep::CsvError&) {
        return;
    }
    experiment::SweepPlan plan;
    plan.points = {record.point};
    plan.repeats = 1;
    plan.stepMs = record.stepMs;
    record.result.point = 0;
    const std::string row = sweep::CrossingRow(plan, record.result, record.shapes);
    const sweep::CrossingRecord again = sweep::ParseCrossingRow(row);
    FUZZ_CHECK(again.result.index == record.result.index);
    FUZZ_CHECK(again.result.hits == record.result.hits);
    FUZZ_CHECK(again.result.seed == record.result.seed);
    FUZZ_CHECK(Same(again.point.personSpeed, record.point.personSpeed));
    FUZZ_CHECK(again.shapes == record.shapes && again.point.shape == record.point.shape);
    FUZZ_CHECK(Same(again.point.lean, record.point.lean));
    FUZZ_CHECK(Same(again.result.seconds, record.result.seconds));
    FUZZ_CHECK(Same(again.result.predicted.stepModel, record.result.predicted.stepModel));
    FUZZ_CHECK(sweep::CrossingRow(plan, again.result, again.shapes) == row);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckList(text);
    CheckRow(text);
    return 0;
}
