#include "tools/sweep/OptionReaders.h"

namespace sweep {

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
