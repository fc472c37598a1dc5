#include "tools/sweep/Progress.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The time left comes from the share of the work done when it is known: a quarter of the
// crossings done in 30 s but half of the work leaves 30 s, not 90 s.
TEST(ProgressLine, TimeLeftFollowsTheShareOfTheWork)
{
    const std::string byWork = sweep::ProgressBar::Line(25, 100, 30.0, 10, 0.5);
    const std::string byCount = sweep::ProgressBar::Line(25, 100, 30.0, 10);
    EXPECT_NE(byWork.find("[#####.....]"), std::string::npos) << byWork;
    EXPECT_NE(byCount.find("[##........]"), std::string::npos) << byCount;
    EXPECT_NE(byWork, byCount);
    EXPECT_EQ(sweep::ProgressBar::Line(25, 100, 30.0, 10, 0.25), byCount);
}

} // namespace
