#include "tools/sweep/Progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// However narrow the terminal, the bar leaves its last column free, so that it is redrawn
// on its own line rather than wrapping and scrolling.
TEST(ProgressBar, FitsTheTerminalItIsDrawnOn)
{
    const struct {
        std::size_t columns;
        bool bar;
    } cases[] = {{200, true}, {80, true}, {60, true}, {45, false}, {20, false}, {1, false}};
    for (const auto& c : cases) {
        const std::string line = sweep::ProgressBar::Fitted(12345, 200000, 61.0, c.columns);
        EXPECT_LT(line.size(), std::max<std::size_t>(c.columns, 1)) << c.columns << ": " << line;
        EXPECT_EQ(line.starts_with('['), c.bar) << c.columns << ": " << line;
        if (c.columns >= 45) {
            EXPECT_NE(line.find("12345/200000 crossings"), std::string::npos) << line;
        }
    }
    EXPECT_EQ(sweep::ProgressBar::Fitted(1, 2, 1.0, 200), sweep::ProgressBar::Line(1, 2, 1.0, 30));
}

// Narrower than its words, the line drops whole parts (the rate, then the word
// "crossings") rather than cutting the time left in half.
TEST(ProgressBar, ANarrowTerminalKeepsTheCountAndTheTimeLeftWhole)
{
    const struct {
        std::size_t columns;
        const char* line;
    } cases[] = {{40, "12345/200000 crossings, 15:27 left"}, {30, "12345/200000, 15:27 left"}, {20, "12345/200000"}};
    for (const auto& c : cases)
        EXPECT_EQ(sweep::ProgressBar::Fitted(12345, 200000, 61.0, c.columns), c.line) << c.columns;
}

} // namespace
