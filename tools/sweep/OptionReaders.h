#pragma once

#include "settings/CsvHeader.h" // Shard
#include "settings/SettingText.h"
#include "tools/sweep/UsageError.h"

#include <string>

// How the tool reads the text of its own options: a whole number, a shard. Each throws
// UsageError naming the option. (The settings' texts are read by settings/SettingText.h.)
namespace sweep {

// A whole number in [least, most] (--shard's, --jobs), read as the settings' counts are,
// refused as a usage error.
template <class Integer>
Integer ReadInteger(const std::string& option, const std::string& text, Integer least, Integer most)
{
    try {
        return ReadWholeNumber(option, text, least, most);
    } catch (const SettingTextError& error) {
        throw UsageError(error.what());
    }
}

// K/N: the K-th of N shards.
Shard ReadShard(const std::string& text);

} // namespace sweep
