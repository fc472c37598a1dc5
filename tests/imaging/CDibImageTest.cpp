#include "imaging/CDibImage.h"

#include "platform/gdi/MemoryDC.h"
#include "platform/gdi/Palette.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <new>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kSentinel = 0xFF123456u; // a surface colour no test picture uses

constexpr std::uint32_t Rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

std::uint32_t Grey(std::uint32_t level)
{
    return Rgb(level, level, level);
}

// --- Sizes and addresses --------------------------------------------------------------

struct GeometryCase : NamedCase {
    int width, height, bitCount;
    int stride, tableBytes, size, colours;
};

class GeometryTest : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(GeometryTest, BlockIsHeaderTableAndRows)
{
    const GeometryCase& c = GetParam();
    CDibImage image;
    image.Create(c.width, c.height, c.bitCount);

    ASSERT_NE(image.block, nullptr);
    EXPECT_EQ(image.stride, c.stride);
    EXPECT_EQ(image.size, c.size);
    EXPECT_EQ(static_cast<void*>(image.info), image.block);
    EXPECT_EQ(static_cast<void*>(image.header), image.block);
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(image.colorTable), image.block + 40);
    EXPECT_EQ(image.bits, image.block + 40 + c.tableBytes);
    EXPECT_EQ(image.ColorCount(), c.colours);
    EXPECT_EQ(image.Width(), c.width);
    EXPECT_EQ(image.Height(), c.height);
    EXPECT_EQ(image.BitCount(), c.bitCount);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, GeometryTest,
    ::testing::Values(GeometryCase{{"EightBitsTenSquare"}, 10, 10, 8, 12, 1024, 1184, 256},
                      GeometryCase{{"OneBitWidthTen"}, 10, 3, 1, 4, 8, 40 + 8 + 3 * 4, 2},
                      GeometryCase{{"FourBitsWidthTen"}, 10, 3, 4, 8, 64, 40 + 64 + 3 * 8, 16},
                      GeometryCase{{"SixteenBitsWidthTen"}, 10, 3, 16, 20, 0, 40 + 3 * 20, 65536},
                      GeometryCase{{"TwentyFourBitsWidthTen"}, 10, 3, 24, 32, 0, 40 + 3 * 32, 16777216},
                      GeometryCase{{"ThirtyTwoBitsWidthTen"}, 10, 3, 32, 40, 0, 40 + 3 * 40, 16777216},
                      GeometryCase{{"OtherDepthIsHeaderOnly"}, 10, 3, 2, 4, 0, 40, 0},
                      GeometryCase{{"WidestEightBitRow"}, 65532, 1, 8, 65532, 1024, 40 + 1024 + 65532, 256},
                      GeometryCase{{"NoPixels"}, 0, 0, 8, 0, 1024, 40 + 1024, 256}),
    CaseName());

TEST(CDibImageTest, HeaderIsWrittenByteForByteLittleEndian)
{
    CDibImage image;
    image.Create(258, 259);

    const std::uint8_t expectedHeader[40] = {
        40, 0, 0, 0,   // biSize
        2, 1, 0, 0,    // biWidth 258
        3, 1, 0, 0,    // biHeight 259, positive: bottom-up
        1, 0,          // biPlanes
        8, 0,          // biBitCount
        // compression, image size, resolution and colour counts all zero
    };
    EXPECT_EQ(std::memcmp(image.block, expectedHeader, sizeof expectedHeader), 0);

    // Colour table and pixels start as zero bytes: black once the grey table is written.
    ASSERT_EQ(image.size, 40 + 1024 + 260 * 259);
    const std::vector<std::uint8_t> rest(image.block + 40, image.block + image.size);
    EXPECT_EQ(rest, std::vector<std::uint8_t>(rest.size(), 0));
}

TEST(CDibImageTest, NewImageIsEmpty)
{
    CDibImage image;
    EXPECT_EQ(image.block, nullptr);
    EXPECT_EQ(image.bits, nullptr);
    EXPECT_EQ(image.size, 0);
    EXPECT_EQ(image.stride, 0);
    EXPECT_EQ(image.Width(), 0);
    EXPECT_EQ(image.ColorCount(), 0);
    EXPECT_EQ(image.PixelAddress(0, 0), nullptr);
    EXPECT_EQ(image.CopyInfo(), nullptr);
    EXPECT_EQ(image.BuildPalette(), nullptr);

    image.InitGrayPalette();
    EXPECT_EQ(image.paletteReady, 0);

    MemoryDC dc(2, 2, kSentinel);
    image.Draw(&dc);
    EXPECT_EQ(dc.Pixel(0, 0), kSentinel);
    EXPECT_EQ(dc.SelectedPalette(), nullptr);
}

struct ColumnCase : NamedCase {
    int bitCount;
    int byteOffsetOfColumn13;
};

class ColumnAddressTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ColumnAddressTest, RowsCountFromTheTopAndColumnsByDepth)
{
    const ColumnCase& c = GetParam();
    CDibImage image;
    image.Create(20, 3, c.bitCount);

    // Rows are stored bottom-up: the top row is the last one in memory.
    EXPECT_EQ(image.PixelAddress(0, 0), image.bits + 2 * image.stride);
    EXPECT_EQ(image.PixelAddress(2, 0), image.bits);
    EXPECT_EQ(image.PixelAddress(1, 13), image.bits + image.stride + c.byteOffsetOfColumn13);
}

INSTANTIATE_TEST_SUITE_P(Depths, ColumnAddressTest,
                         ::testing::Values(ColumnCase{{"OneBit"}, 1, 1}, ColumnCase{{"FourBits"}, 4, 6},
                                           ColumnCase{{"EightBits"}, 8, 13}, ColumnCase{{"SixteenBits"}, 16, 26},
                                           ColumnCase{{"TwentyFourBits"}, 24, 39},
                                           ColumnCase{{"ThirtyTwoBits"}, 32, 52}),
                         CaseName());

TEST(CDibImageTest, AddressesOutsideThePictureAreNull)
{
    CDibImage image;
    image.Create(10, 4);
    ASSERT_NE(image.PixelAddress(3, 9), nullptr); // the bottom-right pixel is inside

    const std::vector<std::pair<int, int>> outside{{-1, 0}, {4, 0}, {0, -1}, {0, 10}, {INT_MIN, 0},
                                                   {INT_MAX, 0}, {0, INT_MIN}, {0, INT_MAX}, {-1, -1}, {4, 10}};
    for (const auto& [row, col] : outside)
        EXPECT_EQ(image.PixelAddress(row, col), nullptr) << "row " << row << ", col " << col;

    CDibImage noRows;
    noRows.Create(10, 4, 2); // a depth without pixel rows
    EXPECT_EQ(noRows.PixelAddress(0, 0), nullptr);
}

// --- Create on an image that already has a block --------------------------------------

class RecreateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        image.Create(4, 3);
        image.InitGrayPalette();
        *image.PixelAddress(1, 2) = 77;
    }

    CDibImage image;
};

TEST_F(RecreateTest, SameShapeKeepsPixelsAndColourTable)
{
    std::uint8_t* const block = image.block;
    image.Create(4, 3, 8);

    EXPECT_EQ(image.block, block);
    EXPECT_EQ(*image.PixelAddress(1, 2), 77);
    EXPECT_EQ(image.paletteReady, 1);
    EXPECT_EQ(image.colorTable[200].rgbGreen, 200);
}

struct ShapeCase : NamedCase {
    int width, height, bitCount;
};

class RecreateOtherShapeTest : public RecreateTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(RecreateOtherShapeTest, StartsAfreshWithZeroBytesAndNoPalette)
{
    const ShapeCase& c = GetParam();
    image.Create(c.width, c.height, c.bitCount);

    EXPECT_EQ(image.Width(), c.width);
    EXPECT_EQ(image.Height(), c.height);
    EXPECT_EQ(image.BitCount(), c.bitCount);
    EXPECT_EQ(image.paletteReady, 0);
    const std::vector<std::uint8_t> rest(image.block + 40, image.block + image.size);
    EXPECT_EQ(rest, std::vector<std::uint8_t>(rest.size(), 0));
}

INSTANTIATE_TEST_SUITE_P(Shapes, RecreateOtherShapeTest,
                         ::testing::Values(ShapeCase{{"Wider"}, 5, 3, 8}, ShapeCase{{"Shorter"}, 4, 2, 8},
                                           ShapeCase{{"Transposed"}, 3, 4, 8}, ShapeCase{{"OtherDepth"}, 4, 3, 4}),
                         CaseName());

// A shape whose rows or block the header cannot describe is refused before anything is
// allocated, rather than wrapped into a block smaller than the pixels it claims.
class OversizeTest : public RecreateTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(OversizeTest, IsRefusedAndLeavesTheImageEmpty)
{
    const ShapeCase& c = GetParam();
    EXPECT_THROW(image.Create(c.width, c.height, c.bitCount), std::bad_alloc);

    EXPECT_EQ(image.block, nullptr);
    EXPECT_EQ(image.info, nullptr);
    EXPECT_EQ(image.header, nullptr);
    EXPECT_EQ(image.colorTable, nullptr);
    EXPECT_EQ(image.bits, nullptr);
    EXPECT_EQ(image.stride, 0);
    EXPECT_EQ(image.size, 0);
    EXPECT_EQ(image.paletteReady, 0);
    EXPECT_EQ(image.PixelAddress(0, 0), nullptr);

    // The image is still usable.
    image.Create(4, 3);
    EXPECT_EQ(image.size, 40 + 1024 + 3 * 4);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, OversizeTest,
    ::testing::Values(ShapeCase{{"EightBitRowOf65536Bytes"}, 65533, 1, 8},
                      ShapeCase{{"OneBitRowOf65536Bytes"}, 524288, 1, 1},
                      ShapeCase{{"ThirtyTwoBitRowOf65536Bytes"}, 16384, 1, 32},
                      ShapeCase{{"RowBitsWrapThirtyTwoBits"}, 1 << 27, 1, 32},
                      ShapeCase{{"WidestRow"}, INT_MAX, 1, 8},
                      ShapeCase{{"BlockPastIntRange"}, 65532, 40000, 8},
                      ShapeCase{{"TallestPicture"}, 4, INT_MAX, 8},
                      ShapeCase{{"NegativeWidth"}, -1, 3, 8},
                      ShapeCase{{"NegativeHeight"}, 4, -1, 8},
                      ShapeCase{{"NegativeDepth"}, 4, 3, -8},
                      ShapeCase{{"DepthPastTheHeaderField"}, 1, 1, 65536}),
    CaseName());

// --- Colour tables and palettes -------------------------------------------------------

struct GreyCase : NamedCase {
    int bitCount;
    std::vector<int> levels; // entry i has blue = green = red = levels[i]
};

std::vector<int> Levels(int count, int step)
{
    std::vector<int> levels;
    for (int i = 0; i < count; ++i)
        levels.push_back(i * step);
    return levels;
}

class GreyTableTest : public ::testing::TestWithParam<GreyCase> {};

TEST_P(GreyTableTest, EntriesAreGreyLevelsWrittenOnce)
{
    const GreyCase& c = GetParam();
    CDibImage image;
    image.Create(3, 2, c.bitCount);
    image.InitGrayPalette();

    EXPECT_EQ(image.paletteReady, 1);
    ASSERT_EQ(static_cast<int>(c.levels.size()), image.ColorCount());
    for (std::size_t i = 0; i < c.levels.size(); ++i) {
        const RGBQUAD entry = image.colorTable[i];
        EXPECT_EQ(entry.rgbBlue, c.levels[i]) << "entry " << i;
        EXPECT_EQ(entry.rgbGreen, c.levels[i]) << "entry " << i;
        EXPECT_EQ(entry.rgbRed, c.levels[i]) << "entry " << i;
        EXPECT_EQ(entry.rgbReserved, 0) << "entry " << i;
    }

    // Once written the table is left alone, whatever has been done to it since.
    image.colorTable[1].rgbRed = 99;
    image.InitGrayPalette();
    EXPECT_EQ(image.colorTable[1].rgbRed, 99);
}

INSTANTIATE_TEST_SUITE_P(Depths, GreyTableTest,
                         ::testing::Values(GreyCase{{"OneBit"}, 1, {0, 255}},
                                           GreyCase{{"FourBits"}, 4, Levels(16, 16)},
                                           GreyCase{{"EightBits"}, 8, Levels(256, 1)}),
                         CaseName());

TEST(CDibImageTest, DepthsWithoutAColourTableGetNoGreyTable)
{
    for (const int bitCount : {16, 24, 32}) {
        CDibImage image;
        image.Create(3, 2, bitCount);
        image.InitGrayPalette();
        EXPECT_EQ(image.paletteReady, 0) << bitCount << " bits";
        const std::vector<std::uint8_t> pixels(image.block + 40, image.block + image.size);
        EXPECT_EQ(pixels, std::vector<std::uint8_t>(pixels.size(), 0)) << bitCount << " bits";
    }
}

// Fills the colour table with entries whose three channels all differ, so that a
// channel taken from the wrong place shows.
void PaintColourTable(CDibImage& image)
{
    for (int i = 0; i < image.ColorCount(); ++i)
        image.colorTable[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i ^ 0xFF),
                                      static_cast<BYTE>((i * 7 + 3) & 0xFF), 0};
}

std::uint32_t PaintedColour(int i)
{
    return Rgb(static_cast<std::uint32_t>((i * 7 + 3) & 0xFF), static_cast<std::uint32_t>(i ^ 0xFF),
               static_cast<std::uint32_t>(i));
}

TEST(CDibImageTest, CopyInfoIsAnIndependentCopyOfHeaderAndTable)
{
    CDibImage image;
    image.Create(6, 2);
    PaintColourTable(image);

    const auto copy = image.CopyInfo();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::memcmp(copy.get(), image.block, 40 + 1024), 0);

    copy[40] = 0xEE;
    copy[4] = 0xEE;
    EXPECT_EQ(image.colorTable[0].rgbBlue, 0);
    EXPECT_EQ(image.Width(), 6);

    CDibImage direct;
    direct.Create(6, 2, 24);
    const auto header = direct.CopyInfo();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(std::memcmp(header.get(), direct.block, 40), 0);
}

class PaletteDepthTest : public ::testing::TestWithParam<int> {};

TEST_P(PaletteDepthTest, PaletteTakesTheTableReorderedToRedGreenBlue)
{
    CDibImage image;
    image.Create(3, 2, GetParam());
    PaintColourTable(image);

    const std::unique_ptr<CPalette> palette = image.BuildPalette();
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(palette->HasHandle());
    const std::vector<PALETTEENTRY>& entries = palette->Entries();
    ASSERT_EQ(static_cast<int>(entries.size()), image.ColorCount());
    for (int i = 0; i < image.ColorCount(); ++i) {
        const PALETTEENTRY& entry = entries[static_cast<std::size_t>(i)];
        EXPECT_EQ(Rgb(entry.peRed, entry.peGreen, entry.peBlue), PaintedColour(i)) << "entry " << i;
        EXPECT_EQ(entry.peFlags, 0) << "entry " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(IndexedDepths, PaletteDepthTest, ::testing::Values(1, 4, 8));

TEST(CDibImageTest, NoPaletteAboveEightBits)
{
    for (const int bitCount : {16, 24, 32}) {
        CDibImage image;
        image.Create(3, 2, bitCount);
        EXPECT_EQ(image.BuildPalette(), nullptr) << bitCount << " bits";
    }
}

TEST(CDibImageTest, PaletteObjectComesBackWhenThePlatformRefusesThePalette)
{
    // A depth with no colours: the description has no entries, which the platform refuses.
    CDibImage image;
    image.Create(3, 2, 2);
    const std::unique_ptr<CPalette> palette = image.BuildPalette();
    ASSERT_NE(palette, nullptr);
    EXPECT_FALSE(palette->HasHandle());
}

// --- Drawing --------------------------------------------------------------------------

// Sets pixel (row, col) of an indexed picture to value, whatever the depth packs.
void SetIndex(CDibImage& image, int row, int col, int value)
{
    std::uint8_t* byte = image.PixelAddress(row, col);
    ASSERT_NE(byte, nullptr);
    switch (image.BitCount()) {
    case 1: // most significant bit first
        *byte = static_cast<std::uint8_t>((*byte & ~(0x80 >> (col % 8))) | (value << (7 - col % 8)));
        break;
    case 4: // high nibble first
        *byte = static_cast<std::uint8_t>(col % 2 ? (*byte & 0xF0) | value : (*byte & 0x0F) | value << 4);
        break;
    default:
        *byte = static_cast<std::uint8_t>(value);
        break;
    }
}

class IndexedDrawTest : public ::testing::TestWithParam<int> {};

TEST_P(IndexedDrawTest, EveryPixelHasItsTableColourWithTheTopRowAtTheTop)
{
    constexpr int kWidth = 11;
    constexpr int kHeight = 3;
    CDibImage image;
    image.Create(kWidth, kHeight, GetParam());
    PaintColourTable(image);
    auto valueAt = [&](int row, int col) { return (row * 5 + col * 3 + 1) % image.ColorCount(); };
    for (int row = 0; row < kHeight; ++row)
        for (int col = 0; col < kWidth; ++col)
            SetIndex(image, row, col, valueAt(row, col));

    MemoryDC dc(kWidth + 1, kHeight + 1, kSentinel);
    image.Draw(&dc);

    for (int y = 0; y <= kHeight; ++y) {
        for (int x = 0; x <= kWidth; ++x) {
            const std::uint32_t expected = x < kWidth && y < kHeight ? PaintedColour(valueAt(y, x)) : kSentinel;
            EXPECT_EQ(dc.Pixel(x, y), expected) << "at (" << x << ", " << y << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(IndexedDepths, IndexedDrawTest, ::testing::Values(1, 4, 8));

TEST(CDibImageTest, GreyFrameDrawsItsLevels)
{
    CDibImage image;
    image.Create(5, 3);
    image.InitGrayPalette();
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 5; ++col)
            *image.PixelAddress(row, col) = static_cast<std::uint8_t>(100 * row + 10 * col + 5);

    MemoryDC dc(5, 3, kSentinel);
    image.Draw(&dc);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(dc.Pixel(x, y), Grey(static_cast<std::uint32_t>(100 * y + 10 * x + 5)))
                << "at (" << x << ", " << y << ")";
}

struct DirectCase : NamedCase {
    int bitCount;
    std::function<void(std::uint8_t*, std::uint32_t)> store; // writes one 0xRRGGBB pixel
    std::function<std::uint32_t(std::uint32_t)> drawn;      // what the surface then shows
};

class DirectDrawTest : public ::testing::TestWithParam<DirectCase> {};

TEST_P(DirectDrawTest, PixelsAreDrawnAsStoredWithoutAPalette)
{
    const DirectCase& c = GetParam();
    constexpr int kWidth = 3;
    constexpr int kHeight = 2;
    CDibImage image;
    image.Create(kWidth, kHeight, c.bitCount);
    auto colourAt = [](int row, int col) { return static_cast<std::uint32_t>(0x102030 * (row * kWidth + col + 1)); };
    for (int row = 0; row < kHeight; ++row)
        for (int col = 0; col < kWidth; ++col)
            c.store(image.PixelAddress(row, col), colourAt(row, col));

    MemoryDC dc(kWidth, kHeight, kSentinel);
    CPalette untouched;
    dc.SelectPalette(&untouched, 1);
    image.Draw(&dc);

    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            EXPECT_EQ(dc.Pixel(x, y), c.drawn(colourAt(y, x))) << "at (" << x << ", " << y << ")";
    EXPECT_EQ(dc.SelectedPalette(), &untouched);
    EXPECT_TRUE(dc.SelectedAsBackground());
}

void StoreBgr(std::uint8_t* p, std::uint32_t rgb)
{
    p[0] = static_cast<std::uint8_t>(rgb);
    p[1] = static_cast<std::uint8_t>(rgb >> 8);
    p[2] = static_cast<std::uint8_t>(rgb >> 16);
}

INSTANTIATE_TEST_SUITE_P(
    Depths, DirectDrawTest,
    ::testing::Values(
        DirectCase{{"TwentyFourBits"}, 24, StoreBgr, [](std::uint32_t rgb) { return 0xFF000000u | rgb; }},
        DirectCase{{"ThirtyTwoBits"}, 32,
                   [](std::uint8_t* p, std::uint32_t rgb) { StoreBgr(p, rgb); p[3] = 0xAB; },
                   [](std::uint32_t rgb) { return 0xFF000000u | rgb; }},
        // 5 bits a channel: the low 3 bits of each stored channel are lost.
        DirectCase{{"SixteenBits"}, 16,
                   [](std::uint8_t* p, std::uint32_t rgb) {
                       const auto word = static_cast<std::uint16_t>((rgb >> 19 & 31) << 10 | (rgb >> 11 & 31) << 5
                                                                    | (rgb >> 3 & 31));
                       p[0] = static_cast<std::uint8_t>(word);
                       p[1] = static_cast<std::uint8_t>(word >> 8);
                   },
                   [](std::uint32_t rgb) {
                       auto widen = [](std::uint32_t channel) { return (channel & 0xF8) | channel >> 5; };
                       return Rgb(widen(rgb >> 16 & 0xFF), widen(rgb >> 8 & 0xFF), widen(rgb & 0xFF));
                   }}),
    CaseName());

// The view's context may hold a palette of its own; drawing borrows the context and
// gives it back.
class DrawPaletteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        image.Create(4, 2);
        PaintColourTable(image);
        const std::vector<std::uint8_t> red = RedPalette();
        ASSERT_TRUE(own.CreatePalette(reinterpret_cast<const LOGPALETTE*>(red.data())));
    }

    static std::vector<std::uint8_t> RedPalette()
    {
        std::vector<std::uint8_t> bytes(4 + 256 * 4, 0);
        const LOGPALETTE head{0x300, 256, {}};
        std::memcpy(bytes.data(), &head, 4);
        for (std::size_t i = 0; i < 256; ++i)
            bytes[4 + 4 * i] = 255;
        return bytes;
    }

    CDibImage image;
    CPalette own;
    MemoryDC dc{4, 2, kSentinel};
};

TEST_F(DrawPaletteTest, ThePreviousPaletteIsSelectedBackAsForeground)
{
    dc.SelectPalette(&own, 1); // as a background palette
    dc.RealizePalette();

    image.Draw(&dc);

    EXPECT_EQ(dc.SelectedPalette(), &own);
    EXPECT_FALSE(dc.SelectedAsBackground());
    EXPECT_EQ(dc.Pixel(0, 0), PaintedColour(0)); // drawn with the image's colours, not red
}

TEST_F(DrawPaletteTest, TheRestoredPaletteIsNotRealisedAgain)
{
    dc.SelectPalette(&own, 0);
    dc.RealizePalette();
    image.Draw(&dc);
    ASSERT_EQ(dc.SelectedPalette(), &own);

    // Palette indices still map through the colours the picture realised, not through
    // the red palette that is selected again.
    std::vector<std::uint8_t> indexed(40 + 256 * 2, 0);
    std::memcpy(indexed.data(), image.block, 40);
    for (std::size_t i = 0; i < 256; ++i)
        indexed[40 + 2 * i] = static_cast<std::uint8_t>(i);
    const std::vector<std::uint8_t> pixels{9, 0, 0, 0, 9, 0, 0, 0}; // two rows of four
    EXPECT_EQ(dc.StretchDIBits(0, 0, 4, 2, 0, 0, 4, 2, pixels.data(),
                               reinterpret_cast<const BITMAPINFO*>(indexed.data()), DIB_PAL_COLORS, SRCCOPY),
              2);
    EXPECT_EQ(dc.Pixel(0, 0), PaintedColour(9));
    EXPECT_EQ(dc.Pixel(1, 0), PaintedColour(0));
}

} // namespace
