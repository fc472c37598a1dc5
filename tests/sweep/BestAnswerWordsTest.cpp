#include "settings/MakePlan.h"
#include "tools/sweep/BestAnswer.h"
#include "tools/sweep/SweepOptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

sweep::SweepCommand ParseSweep(std::vector<const char*> words)
{
    words.insert(words.begin(), "showerwalk-sweep");
    return std::get<sweep::SweepCommand>(sweep::ParseCommandLine(static_cast<int>(words.size()), words.data()));
}

// When the driest speed lies beyond the range, --best compares the end with a speed of its
// own choosing inside it: it says so, as the user gave no such speed. --compare's speeds
// are the user's own, and are named plainly.
TEST(BestAnswerWords, ASpeedTheToolPickedIsSaidToBeItsOwn)
{
    const sweep::SweepCommand best = ParseSweep({"--width", "120", "--repeats", "5", "--speed", "1,3,7"});
    const std::string beyond = sweep::BestSpeedLines(sweep::MakePlan(best.settings), 2, nullptr);
    ASSERT_THAT(beyond, HasSubstr("beyond the range, at 7 m/s or faster"));
    EXPECT_THAT(beyond, HasSubstr(" m/s, a speed the tool picked inside the range to compare with (95 % "));

    const sweep::SweepCommand compare = ParseSweep({"--width", "120", "--repeats", "5", "--compare", "2,6"});
    const std::string both = sweep::CompareLines(sweep::MakePlan(compare.settings), *compare.compare, 2, nullptr);
    EXPECT_THAT(both, HasSubstr("6.00 m/s takes "));
    EXPECT_THAT(both, HasSubstr(" against 2.00 m/s (95 % "));
    EXPECT_THAT(both, Not(HasSubstr("picked")));
}

} // namespace
