#include "TestData.h"

#include "platform/gdi/MemoryDC.h"
#include "platform/gdi/Palette.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

constexpr std::uint32_t kSentinel = 0xFF123456u; // a surface colour no test picture uses
constexpr std::uint32_t kBlack = 0xFF000000u;

constexpr std::uint32_t Rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

using Pixels = std::vector<std::vector<std::uint32_t>>; // top row first

Pixels Region(const MemoryDC& dc, int x, int y, int width, int height)
{
    Pixels region(static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            region[static_cast<std::size_t>(row)].push_back(dc.Pixel(x + col, y + row));
    return region;
}

Pixels Surface(const MemoryDC& dc)
{
    return Region(dc, 0, 0, dc.Width(), dc.Height());
}

int DrawWhole(CDC& dc, const TestDib& dib, int x, int y, UINT usage = DIB_RGB_COLORS)
{
    const BITMAPINFOHEADER header = dib.Header();
    return dc.StretchDIBits(x, y, header.biWidth, header.biHeight, 0, 0, header.biWidth,
                            header.biHeight, dib.bits.data(), dib.Info(), usage, SRCCOPY);
}

// --- Decoding each depth through DIB_RGB_COLORS ---------------------------------------

struct DecodeCase : NamedCase {
    TestDib dib;
    Pixels expected;
};

std::uint32_t Ramp4(int i) { return Rgb(0x10 + i, 0x40 + i, 0x80 + i); }
std::uint32_t Ramp8(int i) { return Rgb(i, 255 - i, i ^ 0x55); }

std::vector<DecodeCase> DecodeCases()
{
    std::vector<DecodeCase> cases;

    // Bits run from the most significant down; the 10 pixels spill into a second byte.
    std::vector<std::uint8_t> mono;
    AppendQuad(mono, 0x10, 0x20, 0x30);
    AppendQuad(mono, 0xA0, 0xB0, 0xC0);
    const std::uint32_t c0 = Rgb(0x10, 0x20, 0x30);
    const std::uint32_t c1 = Rgb(0xA0, 0xB0, 0xC0);
    cases.push_back({{"OneBit"}, MakeDib(10, 1, mono, {{0b1011'0000, 0b0100'0000}, {0b0000'0001, 0b1000'0000}}),
                     {{c1, c0, c1, c1, c0, c0, c0, c0, c0, c1}, {c0, c0, c0, c0, c0, c0, c0, c1, c1, c0}}});

    // The high nibble is the left pixel.
    std::vector<std::uint8_t> sixteen;
    for (int i = 0; i < 16; ++i)
        AppendQuad(sixteen, static_cast<std::uint8_t>(0x10 + i), static_cast<std::uint8_t>(0x40 + i),
                   static_cast<std::uint8_t>(0x80 + i));
    cases.push_back({{"FourBits"}, MakeDib(3, 4, sixteen, {{0x1F, 0x70}, {0xA3, 0x50}}),
                     {{Ramp4(1), Ramp4(15), Ramp4(7)}, {Ramp4(10), Ramp4(3), Ramp4(5)}}});

    std::vector<std::uint8_t> full;
    for (int i = 0; i < 256; ++i)
        AppendQuad(full, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                   static_cast<std::uint8_t>(i ^ 0x55));
    cases.push_back({{"EightBits"}, MakeDib(3, 8, full, {{0, 200, 255}, {7, 8, 9}}),
                     {{Ramp8(0), Ramp8(200), Ramp8(255)}, {Ramp8(7), Ramp8(8), Ramp8(9)}}});

    // Little-endian words, x-rrrrr-ggggg-bbbbb; 5 bits widen so that 31 is 255.
    cases.push_back({{"SixteenBits"},
                     MakeDib(3, 16, {}, {{0x00, 0x7C, 0xE0, 0x03, 0xFF, 0xFF}, {0x1F, 0x00, 0x10, 0x42, 0x00, 0x00}}),
                     {{Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(255, 255, 255)},
                      {Rgb(0, 0, 255), Rgb(0x84, 0x84, 0x84), kBlack}}});

    // Two 3-byte pixels and two bytes of padding per row.
    cases.push_back({{"TwentyFourBits"}, MakeDib(2, 24, {}, {{1, 2, 3, 4, 5, 6}, {10, 11, 12, 13, 14, 15}}),
                     {{Rgb(3, 2, 1), Rgb(6, 5, 4)}, {Rgb(12, 11, 10), Rgb(15, 14, 13)}}});

    // The fourth byte is unused, whatever it holds.
    cases.push_back({{"ThirtyTwoBits"},
                     MakeDib(2, 32, {}, {{1, 2, 3, 0x99, 4, 5, 6, 0x77}, {7, 8, 9, 0, 10, 11, 12, 0xFF}}),
                     {{Rgb(3, 2, 1), Rgb(6, 5, 4)}, {Rgb(9, 8, 7), Rgb(12, 11, 10)}}});
    return cases;
}

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, DrawsEveryPixelWithTheTopRowAtTheTop)
{
    const DecodeCase& c = GetParam();
    const int width = static_cast<int>(c.expected.front().size());
    const int height = static_cast<int>(c.expected.size());
    MemoryDC dc(width + 2, height + 2, kSentinel);

    EXPECT_EQ(DrawWhole(dc, c.dib, 1, 1), height);

    Pixels expected(static_cast<std::size_t>(height + 2),
                    std::vector<std::uint32_t>(static_cast<std::size_t>(width + 2), kSentinel));
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            expected[row + 1][col + 1] = c.expected[row][col];
    EXPECT_EQ(Surface(dc), expected);
}

INSTANTIATE_TEST_SUITE_P(Depths, DecodeTest, ::testing::ValuesIn(DecodeCases()),
                         CaseName());

TEST(StretchDIBitsTest, ValuesPastAShortColourTableAreBlack)
{
    // biClrUsed 2: the table holds two colours and nothing past them may be read.
    std::vector<std::uint8_t> table;
    AppendQuad(table, 10, 20, 30);
    AppendQuad(table, 40, 50, 60);
    TestDib dib = MakeDib(4, 8, table, {{0, 1, 2, 255}});
    BITMAPINFOHEADER header = dib.Header();
    header.biClrUsed = 2;
    dib.SetHeader(header);
    ASSERT_EQ(dib.info.size(), sizeof header + 8); // a third entry would be read past the block

    MemoryDC dc(4, 1, kSentinel);
    EXPECT_EQ(DrawWhole(dc, dib, 0, 0), 1);
    EXPECT_EQ(Surface(dc), (Pixels{{Rgb(10, 20, 30), Rgb(40, 50, 60), kBlack, kBlack}}));
}

// --- Grey pictures ----------------------------------------------------------------------

// Level of pixel (row, col) in the grey test pictures: every value turns up, in no order
// that a decoder could get right by accident.
std::uint8_t GreyLevel(int row, int col)
{
    return static_cast<std::uint8_t>((row * 97 + col * 13 + 5) % 256);
}

// A picture of `width` x 3 pixels of GreyLevel with a grey colour table, except that the
// entry `changed` (if any) is a colour.
TestDib GreyPicture(int width, int changed)
{
    std::vector<std::uint8_t> table;
    for (int i = 0; i < 256; ++i) {
        const auto level = static_cast<std::uint8_t>(i);
        if (i == changed)
            AppendQuad(table, 1, 2, 3);
        else
            AppendQuad(table, level, level, level);
    }
    std::vector<std::vector<std::uint8_t>> rows(3, std::vector<std::uint8_t>(static_cast<std::size_t>(width)));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < width; ++c)
            rows[r][c] = GreyLevel(r, c);
    return MakeDib(width, 8, table, {rows[0], rows[1], rows[2]});
}

struct GreyCase : NamedCase {
    int width;
    int xSrc;     // the first column drawn
    int srcWidth; // columns drawn
    int changed;  // the colour-table entry that is not its grey level; -1 for none
};

class GreyDecodeTest : public ::testing::TestWithParam<GreyCase> {};

// A table that gives every value its own grey level may be decoded without it, but
// every pixel must come out as the table says, whatever the width and the first column.
TEST_P(GreyDecodeTest, EveryPixelIsItsTablesColour)
{
    const GreyCase& c = GetParam();
    const TestDib dib = GreyPicture(c.width, c.changed);
    MemoryDC dc(c.srcWidth + 2, 5, kSentinel);

    EXPECT_EQ(dc.StretchDIBits(1, 1, c.srcWidth, 3, c.xSrc, 0, c.srcWidth, 3, dib.bits.data(), dib.Info(),
                               DIB_RGB_COLORS, SRCCOPY),
              3);

    for (int y = 0; y < dc.Height(); ++y) {
        for (int x = 0; x < dc.Width(); ++x) {
            const bool inside = x >= 1 && x <= c.srcWidth && y >= 1 && y <= 3;
            std::uint32_t expected = kSentinel;
            if (inside) {
                const std::uint8_t level = GreyLevel(y - 1, c.xSrc + x - 1);
                expected = level == c.changed ? Rgb(1, 2, 3) : Rgb(level, level, level);
            }
            ASSERT_EQ(dc.Pixel(x, y), expected) << "at (" << x << ", " << y << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Widths, GreyDecodeTest,
    ::testing::Values(GreyCase{{"Narrow"}, 5, 0, 5, -1}, GreyCase{{"SixteenPixels"}, 16, 0, 16, -1},
                      GreyCase{{"SixteensAndARest"}, 37, 0, 37, -1}, GreyCase{{"FromAnOddColumn"}, 53, 3, 41, -1},
                      GreyCase{{"EveryValue"}, 256, 0, 256, -1},
                      GreyCase{{"OneEntryIsAColour"}, 37, 0, 37, 128},
                      GreyCase{{"TheLastEntryIsAColour"}, 256, 0, 256, 255},
                      GreyCase{{"TheFirstEntryIsAColour"}, 256, 0, 256, 0}),
    CaseName());

TEST(GreyDecodeThroughAPalette, IndicesIntoARealisedGreyPaletteGiveTheirLevels)
{
    std::vector<PALETTEENTRY> entries;
    std::vector<WORD> indices;
    for (int i = 0; i < 256; ++i) {
        const auto level = static_cast<BYTE>(i);
        entries.push_back({level, level, level, 0});
        indices.push_back(static_cast<WORD>(i));
    }
    CPalette greys;
    ASSERT_TRUE(greys.CreatePalette(AsLogPalette(MakeLogPalette(0x300, 256, entries))));
    std::vector<std::uint8_t> row(40);
    for (int c = 0; c < 40; ++c)
        row[c] = GreyLevel(0, c);
    const TestDib dib = MakeDib(40, 8, PaletteIndices(indices), {row});

    MemoryDC dc(40, 1, kSentinel);
    dc.SelectPalette(&greys, 0);
    ASSERT_EQ(dc.RealizePalette(), 256u);
    EXPECT_EQ(DrawWhole(dc, dib, 0, 0, DIB_PAL_COLORS), 1);
    for (int x = 0; x < 40; ++x)
        ASSERT_EQ(dc.Pixel(x, 0), Rgb(row[x], row[x], row[x])) << "at " << x;
}

// --- Palettes: selection, realisation and DIB_PAL_COLORS ------------------------------

std::vector<PALETTEENTRY> Primaries()
{
    return {{255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}, {1, 2, 3, 0}};
}

class PaletteColorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(primaries.CreatePalette(AsLogPalette(MakeLogPalette(0x300, 4, Primaries()))));
        ASSERT_TRUE(greys.CreatePalette(AsLogPalette(
            MakeLogPalette(0x300, 4, {{9, 9, 9, 0}, {8, 8, 8, 0}, {7, 7, 7, 0}, {6, 6, 6, 0}}))));

        // Colour-table entry i names palette index 3 - i; entry 4 names an index past
        // the four-colour palette; every other entry names index 0.
        std::vector<WORD> indices(256, 0);
        indices[0] = 3;
        indices[1] = 2;
        indices[2] = 1;
        indices[3] = 0;
        indices[4] = 9;
        dib = MakeDib(5, 8, PaletteIndices(indices), {{0, 1, 2, 3, 4}});
    }

    Pixels DrawIndicesOn(MemoryDC& target)
    {
        EXPECT_EQ(DrawWhole(target, dib, 0, 0, DIB_PAL_COLORS), 1);
        return Surface(target);
    }

    CPalette primaries;
    CPalette greys;
    TestDib dib;
    MemoryDC dc{5, 1, kSentinel};
};

TEST_F(PaletteColorsTest, SelectReturnsThePreviousPaletteAndRecordsItsMode)
{
    EXPECT_EQ(dc.SelectPalette(&primaries, 0), nullptr);
    EXPECT_EQ(dc.SelectedPalette(), &primaries);
    EXPECT_FALSE(dc.SelectedAsBackground());

    EXPECT_EQ(dc.SelectPalette(&greys, 1), &primaries);
    EXPECT_EQ(dc.SelectedPalette(), &greys);
    EXPECT_TRUE(dc.SelectedAsBackground());

    EXPECT_EQ(dc.SelectPalette(nullptr, 0), &greys);
    EXPECT_EQ(dc.SelectedPalette(), nullptr);
}

TEST_F(PaletteColorsTest, IndicesMapThroughTheRealisedPalette)
{
    dc.SelectPalette(&primaries, 0);
    EXPECT_EQ(dc.RealizePalette(), 4u);
    EXPECT_EQ(DrawIndicesOn(dc),
              (Pixels{{Rgb(1, 2, 3), Rgb(0, 0, 255), Rgb(0, 255, 0), Rgb(255, 0, 0), kBlack}}));
}

TEST_F(PaletteColorsTest, ColoursStayThoseOfTheLastRealisation)
{
    dc.SelectPalette(&primaries, 0);
    dc.RealizePalette();
    dc.SelectPalette(&greys, 0); // selected, not realised
    const Pixels primariesDrawn{{Rgb(1, 2, 3), Rgb(0, 0, 255), Rgb(0, 255, 0), Rgb(255, 0, 0), kBlack}};
    EXPECT_EQ(DrawIndicesOn(dc), primariesDrawn);

    EXPECT_EQ(dc.RealizePalette(), 4u);
    EXPECT_EQ(DrawIndicesOn(dc), (Pixels{{Rgb(6, 6, 6), Rgb(7, 7, 7), Rgb(8, 8, 8), Rgb(9, 9, 9), kBlack}}));

    // A palette that is deleted after its realisation leaves its colours behind.
    MemoryDC other(5, 1, kSentinel);
    {
        CPalette temporary;
        ASSERT_TRUE(temporary.CreatePalette(AsLogPalette(MakeLogPalette(0x300, 4, Primaries()))));
        CPalette* const previous = other.SelectPalette(&temporary, 0);
        other.RealizePalette();
        other.SelectPalette(previous, 0);
    }
    EXPECT_EQ(DrawIndicesOn(other), primariesDrawn);
}

TEST_F(PaletteColorsTest, NothingRealisedMapsEveryIndexToBlack)
{
    const Pixels allBlack{{kBlack, kBlack, kBlack, kBlack, kBlack}};
    MemoryDC fresh(5, 1, kSentinel); // a context that never realised a palette
    EXPECT_EQ(DrawIndicesOn(fresh), allBlack);

    dc.SelectPalette(&primaries, 0);
    dc.RealizePalette();
    CPalette withoutPlatformPalette;
    dc.SelectPalette(&withoutPlatformPalette, 0);
    EXPECT_EQ(dc.RealizePalette(), 0u);
    EXPECT_EQ(DrawIndicesOn(dc), allBlack);

    dc.SelectPalette(nullptr, 0);
    EXPECT_EQ(dc.RealizePalette(), 0u);
}

// --- Source rectangles ----------------------------------------------------------------

// A 4 x 3 grey picture whose pixel (row, col) has level 10 * row + col + 1.
TestDib NumberedPicture()
{
    std::vector<std::uint8_t> grey;
    for (int i = 0; i < 256; ++i)
        AppendQuad(grey, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i));
    return MakeDib(4, 8, grey, {{1, 2, 3, 4}, {11, 12, 13, 14}, {21, 22, 23, 24}});
}

struct SourceCase : NamedCase {
    int xSrc, ySrc, width, height;
    int rowsDrawn;
};

class SourceRectangleTest : public ::testing::TestWithParam<SourceCase> {};

TEST_P(SourceRectangleTest, DrawsOnlyThePartInsideThePicture)
{
    const SourceCase& c = GetParam();
    const TestDib dib = NumberedPicture();
    constexpr int kDestX = 3;
    constexpr int kDestY = 2;
    MemoryDC dc(10, 8, kSentinel);

    EXPECT_EQ(dc.StretchDIBits(kDestX, kDestY, c.width, c.height, c.xSrc, c.ySrc, c.width, c.height,
                               dib.bits.data(), dib.Info(), DIB_RGB_COLORS, SRCCOPY),
              c.rowsDrawn);

    // A surface pixel shows the picture pixel the 1:1 copy puts there, if that pixel is
    // both in the requested rectangle and in the picture.
    for (int y = 0; y < dc.Height(); ++y) {
        for (int x = 0; x < dc.Width(); ++x) {
            const int col = x - kDestX + c.xSrc;
            const int row = y - kDestY + c.ySrc;
            const bool requested = col >= c.xSrc && col < c.xSrc + c.width && row >= c.ySrc
                && row < c.ySrc + c.height;
            const bool inPicture = col >= 0 && col < 4 && row >= 0 && row < 3;
            const std::uint32_t level = static_cast<std::uint32_t>(10 * row + col + 1);
            const std::uint32_t expected = requested && inPicture ? Rgb(level, level, level) : kSentinel;
            EXPECT_EQ(dc.Pixel(x, y), expected) << "at (" << x << ", " << y << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rectangles, SourceRectangleTest,
                         ::testing::Values(SourceCase{{"Whole"}, 0, 0, 4, 3, 3},
                                           SourceCase{{"InnerPart"}, 1, 1, 2, 1, 1},
                                           SourceCase{{"OverhangingEverySide"}, -1, -2, 6, 6, 3},
                                           SourceCase{{"PastTheRightEdge"}, 4, 0, 2, 3, 0},
                                           SourceCase{{"AboveTheTop"}, 0, -3, 4, 3, 0}),
                         CaseName());

TEST(StretchDIBitsTest, TheSurfaceClipsWhatFallsOffIt)
{
    const TestDib dib = NumberedPicture();
    MemoryDC dc(3, 3, kSentinel);

    EXPECT_EQ(DrawWhole(dc, dib, -2, -1), 3);
    EXPECT_EQ(Surface(dc), (Pixels{{Rgb(13, 13, 13), Rgb(14, 14, 14), kSentinel},
                                   {Rgb(23, 23, 23), Rgb(24, 24, 24), kSentinel},
                                   {kSentinel, kSentinel, kSentinel}}));

    EXPECT_EQ(DrawWhole(dc, dib, 2, 2), 3);
    EXPECT_EQ(dc.Pixel(2, 2), Rgb(1, 1, 1));
    EXPECT_EQ(dc.Pixel(1, 2), kSentinel);
}

// --- What is not drawn ----------------------------------------------------------------

struct Call {
    int xDest = 0, yDest = 0, destWidth = 4, destHeight = 3;
    int xSrc = 0, ySrc = 0, srcWidth = 4, srcHeight = 3;
    bool nullBits = false;
    UINT usage = DIB_RGB_COLORS;
    DWORD rop = SRCCOPY;
    TestDib dib = NumberedPicture();
};

struct RefusedCase : NamedCase {
    std::function<void(Call&)> change;
};

void ChangeHeader(Call& call, const std::function<void(BITMAPINFOHEADER&)>& change)
{
    BITMAPINFOHEADER header = call.dib.Header();
    change(header);
    call.dib.SetHeader(header);
}

class RefusedCallTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedCallTest, ReturnsZeroAndDrawsNothing)
{
    Call call;
    GetParam().change(call);
    MemoryDC dc(8, 6, kSentinel);

    EXPECT_EQ(dc.StretchDIBits(call.xDest, call.yDest, call.destWidth, call.destHeight, call.xSrc,
                               call.ySrc, call.srcWidth, call.srcHeight,
                               call.nullBits ? nullptr : call.dib.bits.data(), call.dib.Info(),
                               call.usage, call.rop),
              0);
    EXPECT_EQ(Surface(dc), Pixels(6, std::vector<std::uint32_t>(8, kSentinel)));
}

INSTANTIATE_TEST_SUITE_P(
    Calls, RefusedCallTest,
    ::testing::Values(
        RefusedCase{{"StretchedWider"}, [](Call& c) { c.destWidth = 8; }},
        RefusedCase{{"StretchedTaller"}, [](Call& c) { c.destHeight = 6; }},
        RefusedCase{{"Shrunk"}, [](Call& c) { c.destWidth = 2; c.destHeight = 1; }},
        RefusedCase{{"Mirrored"}, [](Call& c) { c.destWidth = c.srcWidth = -4; }},
        RefusedCase{{"Empty"}, [](Call& c) { c.destWidth = c.srcWidth = 0; }},
        RefusedCase{{"OtherRasterOperation"}, [](Call& c) { c.rop = 0x00EE0086; }},
        RefusedCase{{"UnknownColourUse"}, [](Call& c) { c.usage = 2; }},
        RefusedCase{{"NoPixels"}, [](Call& c) { c.nullBits = true; }},
        RefusedCase{{"TopDownRows"}, [](Call& c) { ChangeHeader(c, [](auto& h) { h.biHeight = -3; }); }},
        RefusedCase{{"Compressed"}, [](Call& c) { ChangeHeader(c, [](auto& h) { h.biCompression = 1; }); }},
        RefusedCase{{"UnsupportedDepth"}, [](Call& c) { ChangeHeader(c, [](auto& h) { h.biBitCount = 2; }); }},
        RefusedCase{{"ShortHeader"}, [](Call& c) { ChangeHeader(c, [](auto& h) { h.biSize = 12; }); }}),
    CaseName());

} // namespace
