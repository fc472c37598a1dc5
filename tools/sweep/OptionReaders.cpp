#include "tools/sweep/OptionReaders.h"

namespace sweep {

std::string WithoutBlanks(const std::string& text)
{
    std::string kept;
    for (const char c : text) {
        if (c != ' ' && c != '\t')
            kept += c;
    }
    return kept;
}

ValueList ReadList(const std::string& option, const std::string& text, bool integers)
{
    try {
        ValueList list = integers ? ParseIntegerList(text) : ParseValueList(text);
        list.text = WithoutBlanks(list.text);
        return list;
    } catch (const ValueListError& error) {
        throw UsageError(option + ": " + error.what());
    }
}

double ReadPositive(const std::string& option, const std::string& text, const char* unit)
{
    const ValueList list = ReadList(option, text, false);
    if (list.values.size() != 1 || !(list.values.front() > 0.0))
        throw UsageError(option + ": must be one number above 0 " + unit + ", not " + text);
    return list.values.front();
}

experiment::BodyShapeKind ReadBodyShape(const std::string& shape)
{
    if (shape == "box")
        return experiment::BodyShapeKind::Box;
    if (shape == "ellipse")
        return experiment::BodyShapeKind::Ellipse;
    if (shape == "figure")
        return experiment::BodyShapeKind::Figure;
    throw UsageError("--body-shape: give box, ellipse or figure, not " + shape);
}

double ReadLean(const std::string& lean)
{
    const ValueList list = ReadList("--lean", lean, false);
    if (list.values.size() != 1)
        throw UsageError("--lean: give one angle in degrees, not " + lean);
    return list.values.front();
}

Shard ReadShard(const std::string& text)
{
    const std::size_t slash = text.find('/');
    const auto whole = [](const std::string& part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string::npos;
    };
    if (slash == std::string::npos || !whole(text.substr(0, slash)) || !whole(text.substr(slash + 1)))
        throw UsageError("--shard: \"" + text + "\" is not K/N (the K-th of N shards, two whole numbers such as 2/8)");
    Shard shard;
    shard.count = ReadInteger<int>("--shard", text.substr(slash + 1), 1, 1'000'000);
    shard.index = ReadInteger<int>("--shard", text.substr(0, slash), 1, shard.count);
    return shard;
}

} // namespace sweep
