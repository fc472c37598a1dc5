#include "FieldFixture.h"
#include "support/CaseName.h"
#include "platform/gdi/MemoryDC.h"
#include "platform/kernel/EventLock.h"

#include <thread>

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kGrey = 0xFF808080;
constexpr std::uint32_t kBlack = 0xFF000000;

// 6 rows by 8 columns; the person 3 rows tall and 2 wide, so its top row is 3.
class Frame : public FieldFixture {
protected:
    void SetUp() override { MakeField(6, 8, 3, 2); }

    unsigned char Pixel(int row, int col) { return *sim.m_frame.PixelAddress(row, col); }

    // The frame as text, a line per row from the top: '#' grey, '.' white, 'P' black.
    std::vector<std::string> FrameText()
    {
        std::vector<std::string> rows;
        for (int r = 0; r < sim.m_height; ++r) {
            std::string line;
            for (int c = 0; c < sim.m_width; ++c) {
                const unsigned char value = Pixel(r, c);
                line += value == 128 ? '#' : value == 255 ? '.' : value == 0 ? 'P' : '?';
            }
            rows.push_back(line);
        }
        return rows;
    }
};

TEST_F(Frame, IsBlackUntilTheFirstRender)
{
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 8; ++c)
            ASSERT_EQ(Pixel(r, c), 0);
}

TEST_F(Frame, ShowsDropsGreyOnWhiteWithThePersonBlack)
{
    PlaceDrop(0, 0, 0.0);
    PlaceDrop(1, 5, 1.0);
    PlaceDrop(5, 7, 5.0);
    PlaceDrop(4, 3, 4.0); // under the person: covered
    sim.BeginWalk(0.0, 2.7); // columns 2 and 3

    sim.RenderFrame();

    EXPECT_EQ(FrameText(), (std::vector<std::string>{
                               "#.......",
                               ".....#..",
                               "........",
                               "..PP....",
                               "..PP....",
                               "..PP...#",
                           }));
}

struct PersonCase : NamedCase {
    double personX;
    const char* bottomRow;
};

class PersonPainting : public Frame, public ::testing::WithParamInterface<PersonCase> {};

TEST_P(PersonPainting, IsClippedToThePicture)
{
    sim.BeginWalk(0.0, GetParam().personX);
    sim.RenderFrame();
    EXPECT_EQ(FrameText()[5], GetParam().bottomRow);
    EXPECT_EQ(FrameText()[2], "........");
}

INSTANTIATE_TEST_SUITE_P(
    Frame, PersonPainting,
    ::testing::Values(PersonCase{{"AtTheStart"}, -2.0, "........"},
                      PersonCase{{"HalfAPixelIn"}, -1.5, "P......."}, // (int)-1.5 is -1
                      PersonCase{{"Inside"}, 4.0, "....PP.."},
                      PersonCase{{"LeavingOnTheRight"}, 7.2, ".......P"},
                      PersonCase{{"AtTheFinish"}, 8.0, "........"},
                      PersonCase{{"FarBeyond"}, 1e300, "........"},
                      PersonCase{{"FarLeft"}, -1e300, "........"}),
    CaseName());

TEST_F(Frame, DrawFrameGivesThePictureOnTheDeviceContextTopRowAtTheTop)
{
    PlaceDrop(0, 1, 0.0);
    PlaceDrop(5, 6, 5.0);
    sim.BeginWalk(0.0, 3.0);
    sim.RenderFrame();

    MemoryDC dc(8, 6, 0xFF123456);
    sim.DrawFrame(&dc);

    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 8; ++c) {
            const bool person = r >= 3 && (c == 3 || c == 4);
            const bool drop = (r == 0 && c == 1) || (r == 5 && c == 6);
            const std::uint32_t expected = person ? kBlack : drop ? kGrey : kWhite;
            EXPECT_EQ(dc.Pixel(c, r), expected) << "row " << r << " column " << c;
        }
    }
}

// A paint that comes while a frame is being written waits for the whole of it.
TEST_F(Frame, ADrawDuringARenderSeesTheWholeFrame)
{
    sim.RenderFrame(); // all white
    MemoryDC dc(8, 6, 0xFF123456);
    std::thread painter;
    {
        // Play the worker half way through a frame: the lock held, half the rows new.
        const platform::EventLock rendering(sim.m_frameLock);
        painter = std::thread([&] { sim.DrawFrame(&dc); });
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 8; ++c)
                *sim.m_frame.PixelAddress(r, c) = 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(20)); // let the painter try
        for (int r = 3; r < 6; ++r)
            for (int c = 0; c < 8; ++c)
                *sim.m_frame.PixelAddress(r, c) = 0;
    }
    painter.join();
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 8; ++c)
            ASSERT_EQ(dc.Pixel(c, r), kBlack) << "row " << r << " column " << c;
}

TEST(FrameOfARunningSimulation, FollowsTheGridOnEveryStep)
{
    Showerwalk sim;
    sim.Prepare(50, 80, RainParams{}, 5);
    sim.BeginWalk(3.0);
    for (int step = 0; step < 40; ++step) {
        sim.Run(20);
        const int personLeft = static_cast<int>(sim.m_personX);
        for (int r = 0; r < 50; ++r) {
            for (int c = 0; c < 80; ++c) {
                const bool person = r >= 50 - sim.m_params.personHeightPx && c >= personLeft &&
                                    c < personLeft + sim.m_params.personWidthPx;
                const unsigned char expected =
                    person ? 0 : sim.m_grid.rowPtr[r][c].occupied ? 128 : 255;
                ASSERT_EQ(*sim.m_frame.PixelAddress(r, c), expected)
                    << "step " << step << " row " << r << " column " << c;
            }
        }
    }
}

} // namespace
