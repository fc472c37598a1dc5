#include "settings/ValueList.h"

#include "settings/Decimal.h"

namespace sweep {

std::optional<ValueList> OneValue(double value)
{
    const std::optional<Decimal> decimal = DecimalOf(value);
    if (!decimal)
        return std::nullopt;
    return ValueList{DecimalText(*decimal), {ToDouble(*decimal)}};
}

std::optional<ValueList> RangeList(double from, double to, double step)
{
    const std::optional<Decimal> first = DecimalOf(from);
    const std::optional<Decimal> last = DecimalOf(to);
    const std::optional<Decimal> stride = DecimalOf(step);
    if (!first || !last || !stride)
        return std::nullopt;
    ValueList list;
    if (AppendRange(*first, *last, *stride, kMaxListValues, list.values) != RangeFault::None)
        return std::nullopt;
    list.text = DecimalText(*first) + ":" + DecimalText(*last) + ":" + DecimalText(*stride);
    return list;
}

} // namespace sweep
