#include "support/CaseName.h"

#include "experiment/FewestMark.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

using experiment::CurvePoint;

struct FewestCase : NamedCase {
    std::vector<CurvePoint> curve;
    std::size_t lowest = 0;
    std::optional<std::size_t> marked;
};

class Fewest : public ::testing::TestWithParam<FewestCase> {};

TEST_P(Fewest, IsMarkedOnlyBeyondTheNoiseOfItsNeighbours)
{
    const FewestCase& c = GetParam();
    const experiment::FewestFinding finding = experiment::FindFewest(c.curve);
    EXPECT_EQ(finding.lowest, c.lowest);
    EXPECT_EQ(finding.marked, c.marked);
}

// 10 crossings a point (t = 2.101 at 18 degrees): two means 1.0 apart with standard
// errors 0.3 each differ by 1.0 against a half-width 2.101 x 0.424 = 0.89; 0.8 apart they
// do not.
const FewestCase kFewestCases[] = {
    // The sweep's case: 9.75 m/s a hair below 10 m/s, well inside the noise.
    {{"NoiseLevelMinimumAtTheEnd"},
     {{9.25, 52.0, 0.3, 10}, {9.5, 51.0, 0.3, 10}, {9.75, 49.9, 0.3, 10}, {10.0, 50.1, 0.3, 10}},
     2, std::nullopt},
    {{"ClearMinimumInside"}, {{1.0, 60.0, 0.3, 10}, {2.0, 50.0, 0.3, 10}, {3.0, 55.0, 0.3, 10}}, 1, 1},
    {{"ClearOnOneSideOnly"}, {{1.0, 60.0, 0.3, 10}, {2.0, 50.0, 0.3, 10}, {3.0, 50.8, 0.3, 10}}, 1, std::nullopt},
    {{"JustBeyondTheNoise"}, {{1.0, 51.0, 0.3, 10}, {2.0, 50.0, 0.3, 10}, {3.0, 51.0, 0.3, 10}}, 1, 1},
    {{"JustWithinTheNoise"}, {{1.0, 50.8, 0.3, 10}, {2.0, 50.0, 0.3, 10}, {3.0, 51.0, 0.3, 10}}, 1, std::nullopt},
    // Neighbours are by speed, whatever the order of the points.
    {{"UnorderedPoints"}, {{3.0, 55.0, 0.3, 10}, {1.0, 50.5, 0.3, 10}, {2.0, 50.0, 0.3, 10}}, 2, std::nullopt},
    {{"ClearAtTheFastEnd"}, {{8.0, 60.0, 0.3, 10}, {9.0, 55.0, 0.3, 10}, {10.0, 50.0, 0.3, 10}}, 2, 2},
    {{"OnePoint"}, {{1.5, 50.0, 0.3, 10}}, 0, std::nullopt},
    {{"OneCrossingEach"}, {{1.0, 60.0, NAN, 1}, {2.0, 50.0, NAN, 1}, {3.0, 55.0, NAN, 1}}, 1, std::nullopt},
    // Exact results (a deterministic rain): any difference is beyond noise.
    {{"NoNoiseAtAll"}, {{1.0, 50.5, 0.0, 4}, {2.0, 50.0, 0.0, 4}, {3.0, 50.1, 0.0, 4}}, 1, 1},
    // Unequal noise: Welch's degrees of freedom (about 9) with se 0.1 and 0.6.
    {{"NoisyNeighbour"}, {{1.0, 51.1, 0.6, 10}, {2.0, 50.0, 0.1, 10}, {3.0, 60.0, 0.1, 10}}, 1, std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Table, Fewest, ::testing::ValuesIn(kFewestCases), CaseName());

TEST(FewestMark, AnEmptyCurveIsRefused)
{
    EXPECT_THROW(experiment::FindFewest({}), std::invalid_argument);
}

} // namespace
