#pragma once

#include "tools/sweep/SweepOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>
#include <vector>

// The option suites' reading of a command line: the words after the tool's name, as a
// user types them.
namespace sweeptest {

inline sweep::Command Parse(std::vector<std::string> words)
{
    words.insert(words.begin(), "showerwalk-sweep");
    std::vector<const char*> argv;
    for (const std::string& word : words)
        argv.push_back(word.c_str());
    return sweep::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// The same, for a line that must be a sweep's.
inline sweep::SweepCommand ParseSweep(std::vector<std::string> words)
{
    sweep::Command command = Parse(std::move(words));
    EXPECT_TRUE(std::holds_alternative<sweep::SweepCommand>(command));
    return std::get<sweep::SweepCommand>(command);
}

} // namespace sweeptest
