#pragma once

#include "settings/MakePlan.h"
#include "support/ParseWords.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// A command line the tool must refuse before anything runs, in either mode: by its reader
// or by the plan its settings make, with one line that says `message`.
namespace sweeptest {

struct BadCommand {
    std::string name;
    std::vector<std::string> words;
    const char* message;

    friend void PrintTo(const BadCommand& c, std::ostream* os) { *os << c.name; }
};

inline void ExpectRefusedInOneLine(const std::vector<std::string>& words, const std::string& message)
{
    const auto check = [&message](const std::exception& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr(message));
        EXPECT_THAT(error.what(), ::testing::Not(::testing::HasSubstr("\n")));
    };
    try {
        const sweep::Command command = Parse(words);
        if (const sweep::SweepCommand* sweep = std::get_if<sweep::SweepCommand>(&command)) {
            if (sweep->settings.water)
                sweep::MakeWaterPlan(sweep->settings);
            else
                sweep::MakePlan(sweep->settings);
        }
        FAIL() << "accepted";
    } catch (const sweep::UsageError& error) {
        check(error);
    } catch (const sweep::RefusedSetting& error) {
        check(error);
    }
}

inline void ExpectRefusedInOneLine(const BadCommand& c)
{
    ExpectRefusedInOneLine(c.words, c.message);
}

} // namespace sweeptest
