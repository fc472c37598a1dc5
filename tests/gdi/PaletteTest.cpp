#include "TestData.h"

#include "platform/gdi/Palette.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

std::vector<PALETTEENTRY> Ramp(int count)
{
    std::vector<PALETTEENTRY> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back({static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i ^ 0x5A), 0});
    return entries;
}

bool SameEntries(const std::vector<PALETTEENTRY>& a, const std::vector<PALETTEENTRY>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].peRed != b[i].peRed || a[i].peGreen != b[i].peGreen || a[i].peBlue != b[i].peBlue
            || a[i].peFlags != b[i].peFlags)
            return false;
    }
    return true;
}

class PaletteSizeTest : public ::testing::TestWithParam<int> {};

TEST_P(PaletteSizeTest, KeepsEveryEntryInOrder)
{
    const std::vector<PALETTEENTRY> entries = Ramp(GetParam());
    const auto bytes = MakeLogPalette(0x300, static_cast<WORD>(entries.size()), entries);

    CPalette palette;
    EXPECT_TRUE(palette.CreatePalette(AsLogPalette(bytes)));
    EXPECT_TRUE(palette.HasHandle());
    EXPECT_TRUE(SameEntries(palette.Entries(), entries));
}

// The smallest and the largest palettes, and the sizes of the indexed bitmaps.
INSTANTIATE_TEST_SUITE_P(Sizes, PaletteSizeTest, ::testing::Values(1, 2, 16, 256));

struct InvalidCase : NamedCase {
    WORD version;
    WORD count;
};

class InvalidPaletteTest : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidPaletteTest, IsRefusedAndLeavesNoPalette)
{
    CPalette palette;
    const auto valid = MakeLogPalette(0x300, 4, Ramp(4));
    ASSERT_TRUE(palette.CreatePalette(AsLogPalette(valid)));

    const InvalidCase& c = GetParam();
    const auto bytes = MakeLogPalette(c.version, c.count, Ramp(std::min<int>(c.count, 256)));
    EXPECT_FALSE(palette.CreatePalette(AsLogPalette(bytes)));
    EXPECT_FALSE(palette.HasHandle());
    EXPECT_TRUE(palette.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Descriptions, InvalidPaletteTest,
                         ::testing::Values(InvalidCase{{"OlderVersion"}, 0x200, 4},
                                           InvalidCase{{"NoEntries"}, 0x300, 0},
                                           InvalidCase{{"MoreThan256Entries"}, 0x300, 257}),
                         CaseName());

TEST(PaletteTest, NullDescriptionIsRefused)
{
    CPalette palette;
    EXPECT_FALSE(palette.CreatePalette(nullptr));
    EXPECT_FALSE(palette.HasHandle());
}

TEST(PaletteTest, DeleteObjectLeavesAnObjectWithoutPalette)
{
    CPalette palette;
    const auto bytes = MakeLogPalette(0x300, 3, Ramp(3));
    ASSERT_TRUE(palette.CreatePalette(AsLogPalette(bytes)));

    palette.DeleteObject();
    EXPECT_FALSE(palette.HasHandle());
    EXPECT_TRUE(palette.Entries().empty());

    // The object can be given a palette again.
    EXPECT_TRUE(palette.CreatePalette(AsLogPalette(bytes)));
    EXPECT_EQ(palette.Entries().size(), 3u);
}

} // namespace
