// The body as cells: a mask's runs from a picture, its path test against hand-drawn
// paths, and its collection on the rows against the rectangle's own collision.
#include "support/CaseName.h"
#include "support/Instrumented.h"

#include "sim/BodyMask.h"
#include "sim/RowsSimulation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A mask drawn as text, top row first: '#' a covered cell.
BodyMask FromPicture(const std::vector<std::string>& picture)
{
    const int rows = static_cast<int>(picture.size());
    const int columns = static_cast<int>(picture.front().size());
    return BodyMask::Sample(columns, rows, [&](double x, double y) {
        const int r = rows - 1 - static_cast<int>(y);
        return picture[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)] == '#';
    });
}

std::string RunsText(const BodyMask& mask, int r)
{
    std::string text;
    for (const BodyMask::Run* run = mask.RunsBegin(r); run != mask.RunsEnd(r); ++run) {
        // Appended piece by piece: a literal joined to a temporary string trips GCC 12's
        // false -Wrestrict at -O3 (GCC bug 105329).
        text += '[';
        text += std::to_string(run->left);
        text += ',';
        text += std::to_string(run->right);
        text += ')';
    }
    return text;
}

// A head over two legs with a gap between them.
const std::vector<std::string> kLegs = {
    "..##..",
    ".####.",
    "##..##",
    "##..##",
};

TEST(BodyMask, RunsFollowThePictureRowByRow)
{
    const BodyMask mask = FromPicture(kLegs);
    ASSERT_EQ(mask.Rows(), 4);
    EXPECT_EQ(mask.Columns(), 6);
    EXPECT_EQ(RunsText(mask, 0), "[2,4)");
    EXPECT_EQ(RunsText(mask, 1), "[1,5)");
    EXPECT_EQ(RunsText(mask, 2), "[0,2)[4,6)");
    EXPECT_EQ(RunsText(mask, 3), "[0,2)[4,6)");
    EXPECT_EQ(mask.CellCount(), 14);
    const BodyMask box = BodyMask::Box(10, 40);
    EXPECT_EQ(box.CellCount(), 400);
    for (int r = 0; r < box.Rows(); ++r)
        EXPECT_EQ(RunsText(box, r), "[0,10)") << "row " << r;
}

struct PathCase : NamedCase {
    double x, y, moveX, moveY; // from the mask's top-left corner, pixels, y down
    bool meets;
};

class BodyMaskPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(BodyMaskPath, MeetsExactlyTheCoveredCells)
{
    const PathCase& c = GetParam();
    EXPECT_EQ(FromPicture(kLegs).PathMeets(c.x, c.y, c.moveX, c.moveY), c.meets);
}

INSTANTIATE_TEST_SUITE_P(
    Legs, BodyMaskPath,
    ::testing::Values(PathCase{{"DownThroughTheGapMisses"}, 3.0, 2.5, 0.0, 2.0, false},
                      PathCase{{"DownOntoTheHeadMeets"}, 3.0, -2.0, 0.0, 3.0, true},
                      PathCase{{"FallsShortOfTheHead"}, 2.5, -3.0, 0.0, 2.5, false},
                      PathCase{{"EndsOnTheHeadsTopEdge"}, 2.5, -3.0, 0.0, 3.0, true},
                      PathCase{{"PastTheHeadsCornerMisses"}, 0.5, -1.0, 1.0, 1.5, false},
                      PathCase{{"SlantsIntoTheShoulder"}, 0.5, 0.0, 0.9, 1.5, true},
                      PathCase{{"AcrossTheGapBetweenLegsMisses"}, 2.2, 3.5, 1.5, 0.0, false},
                      PathCase{{"AcrossAndIntoALeg"}, 2.2, 3.5, 1.8, 0.0, true},
                      PathCase{{"StartsInsideMeets"}, 0.5, 3.5, 0.0, 0.0, true},
                      PathCase{{"BesideTheFrameMisses"}, 6.5, 0.0, 0.0, 4.0, false}),
    CaseName());

// The upright box as a mask collects what the rectangle's collision for slanted rain
// collects, drop for drop after every step: the same test of a drop's path against the
// same cells, the same reach, the same drops that left through a side taken back; with
// and without wind (the rectangle's collision asked for even in still air).
struct BoxCase : NamedCase {
    double rainSpeed;  // m/s
    int rainAmount;
    double windSpeed;  // m/s
    double personSpeed; // m/s
};

class BoxMaskOnRows : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxMaskOnRows, CollectsWhatTheRectangleDoes)
{
    const BoxCase& c = GetParam();
    const std::vector<std::uint32_t> seeds = kInstrumented ? std::vector<std::uint32_t>{3u}
                                                           : std::vector<std::uint32_t>{3u, 41u, 977u};
    for (const std::uint32_t seed : seeds) {
        RainParams params;
        params.rainSpeed = c.rainSpeed;
        params.rainAmount = c.rainAmount;
        params.windSpeed = c.windSpeed;
        params.slantedCollisionAlways = true;
        RowsSimulation rectangle;
        RowsSimulation mask;
        rectangle.Prepare(150, 330, params, seed);
        mask.Prepare(150, 330, params, seed);
        mask.ShapeBody(BodyMask::Box(mask.m_params.personWidthPx, mask.m_params.personHeightPx));
        ASSERT_EQ(mask.PersonX(), rectangle.PersonX());
        for (int i = 0; i < 40; ++i) {
            rectangle.Step(20);
            mask.Step(20);
        }
        for (int walk = 0; walk < 2; ++walk) {
            rectangle.BeginWalk(c.personSpeed);
            mask.BeginWalk(c.personSpeed);
            for (int step = 0; rectangle.IsWalking() && step < 5000; ++step) {
                rectangle.Step(20);
                mask.Step(20);
                ASSERT_EQ(mask.Hits(), rectangle.Hits()) << "seed " << seed << ", walk " << walk << ", step " << step;
            }
            ASSERT_EQ(mask.Rain().DropCount(), rectangle.Rain().DropCount());
            EXPECT_FALSE(mask.IsWalking());
            EXPECT_GT(mask.Hits(), 0) << "the walk met no rain to compare";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rain, BoxMaskOnRows,
                         ::testing::Values(BoxCase{{"StillAir"}, 4.5, 5, 0.0, 1.1},
                                           BoxCase{{"StillAirFast"}, 4.5, 10, 0.0, 9.0},
                                           BoxCase{{"TailWindFasterThanTheWalker"}, 4.5, 8, 3.0, 1.5},
                                           BoxCase{{"HeadWind"}, 6.0, 8, -4.0, 3.0}),
                         CaseName());

} // namespace
