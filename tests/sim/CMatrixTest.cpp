#include "sim/CMatrix.h"
#include "sim/RainBlob.h"

#include <gtest/gtest.h>
#include "support/CaseName.h"

#include <new>

namespace {

// Numbers every cell of an int matrix by its row-major position.
void Number(CTypedMatrix<int>& m)
{
    for (int r = 0; r < m.rows; ++r)
        for (int c = 0; c < m.cols; ++c)
            m.rowPtr[r][c] = r * m.cols + c;
}

TEST(CTypedMatrix, ADefaultMatrixIsEmpty)
{
    const CTypedMatrix<RainBlob> m;
    EXPECT_EQ(m.data, nullptr);
    EXPECT_EQ(m.rowPtr, nullptr);
    EXPECT_EQ(m.GetRows(), 0);
    EXPECT_EQ(m.GetCols(), 0);
    EXPECT_EQ(m.external, 0);
    EXPECT_EQ(m.ElementSize(), static_cast<int>(sizeof(RainBlob)));
}

TEST(CTypedMatrix, ANewShapeGivesNewEmptyCellsReachedThroughRowPointers)
{
    CTypedMatrix<RainBlob> m;
    m.Resize(3, 5);
    m.rowPtr[1][2] = RainBlob{1, 2.0, 1.5};
    m.Resize(4, 5); // another element count: everything new
    ASSERT_EQ(m.GetRows(), 4);
    ASSERT_EQ(m.GetCols(), 5);
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(m.rowPtr[r], m.data + r * 5);
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(m.rowPtr[r][c].occupied, 0);
            EXPECT_EQ(m.rowPtr[r][c].x, 0.0);
            EXPECT_EQ(m.rowPtr[r][c].y, 0.0);
        }
    }
}

TEST(CTypedMatrix, TheSameShapeKeepsEverything)
{
    CTypedMatrix<int> m;
    m.Resize(3, 4);
    Number(m);
    int* const block = m.data;
    int** const table = m.rowPtr;
    m.Resize(3, 4);
    EXPECT_EQ(m.data, block);
    EXPECT_EQ(m.rowPtr, table);
    EXPECT_EQ(m.rowPtr[2][3], 11);
}

TEST(CTypedMatrix, TheSameCountWithOtherRowsReCutsTheBlock)
{
    CTypedMatrix<int> m;
    m.Resize(2, 6);
    Number(m);
    int* const block = m.data;
    m.Resize(3, 4);
    EXPECT_EQ(m.data, block);
    EXPECT_EQ(m.rowPtr[1][2], 6) << "the element that was at (1, 0)";
    EXPECT_EQ(m.rowPtr[2][3], 11);
}

TEST(CTypedMatrix, TheSameCountAndRowsKeepsTheRowTable)
{
    CTypedMatrix<int> m;
    m.Resize(0, 0);
    m.Resize(0, 7); // 0 elements either way: nothing is allocated
    EXPECT_EQ(m.data, nullptr);
    EXPECT_EQ(m.rowPtr, nullptr);
    EXPECT_EQ(m.cols, 7);
    EXPECT_EQ(m.rows, 0);
}

// The largest block and row table the 32-bit rule lets through (not allocated here).
TEST(CTypedMatrix, ShapesJustWithinTheLimitFit)
{
    EXPECT_TRUE(CTypedMatrix<RainBlob>::ShapeFits(1, 178'956'970));  // 4 GiB - 16 bytes
    EXPECT_TRUE(CTypedMatrix<RainBlob>::ShapeFits(178'956'970, 1));
    EXPECT_TRUE(CTypedMatrix<RainBlob>::ShapeFits(536'870'911, 0)); // 4 GiB - 8 bytes of table
    EXPECT_TRUE(CTypedMatrix<unsigned char>::ShapeFits(65'535, 65'537));
    EXPECT_TRUE(CTypedMatrix<RainBlob>::ShapeFits(0, 0));
}

TEST(CTypedMatrix, ZeroRowsReleaseTheBlockAndTheTable)
{
    CTypedMatrix<int> m;
    m.Resize(3, 3);
    m.Resize(0, 3);
    EXPECT_EQ(m.data, nullptr);
    EXPECT_EQ(m.rowPtr, nullptr);
    EXPECT_EQ(m.rows, 0);
}

struct BadSize : NamedCase {
    int rows;
    int cols;
};

class RefusedSize : public ::testing::TestWithParam<BadSize> {};

// Sizes that are negative or do not fit in 32 bits fail like an allocation, and leave
// an empty matrix that is sound to resize again and to destroy.
TEST_P(RefusedSize, RaisesOutOfMemoryAndLeavesTheMatrixEmpty)
{
    EXPECT_FALSE(CTypedMatrix<RainBlob>::ShapeFits(GetParam().rows, GetParam().cols));
    CTypedMatrix<RainBlob> m;
    m.Resize(2, 3);
    EXPECT_THROW(m.Resize(GetParam().rows, GetParam().cols), std::bad_alloc);
    EXPECT_EQ(m.data, nullptr);
    EXPECT_EQ(m.rowPtr, nullptr);
    EXPECT_EQ(m.rows, 0);
    EXPECT_EQ(m.cols, 0);
    // The shape it had before: a matrix left with that shape but no memory would take
    // this for "nothing to change".
    m.Resize(2, 3);
    ASSERT_NE(m.data, nullptr);
    ASSERT_NE(m.rowPtr, nullptr);
    EXPECT_EQ(m.rowPtr[1], m.data + 3);
    m.rowPtr[1][2].occupied = 1;
    EXPECT_EQ(m.data[5].occupied, 1);
}

// RainBlob is 24 bytes: 178,956,971 elements are just over 4 GiB. A table of
// 536,870,912 row pointers of 8 bytes is exactly 4 GiB. A count whose bytes wrap 64 bits
// must not pass for a small one.
INSTANTIATE_TEST_SUITE_P(
    CTypedMatrix, RefusedSize,
    ::testing::Values(BadSize{{"NegativeRows"}, -1, 3}, BadSize{{"NegativeColumns"}, 3, -1},
                      BadSize{{"BothNegative"}, -2, -3},
                      BadSize{{"BlockOver32Bits"}, 1, 178'956'971},
                      BadSize{{"BlockOver32BitsInRows"}, 178'956'971, 1},
                      BadSize{{"RowTableOver32Bits"}, 536'870'912, 0},
                      // 768,614,336,404,564,683 cells: times 24 bytes, 2^64 + 776
                      BadSize{{"BlockBytesWrap64Bits"}, 359'262'291, 2'139'423'913}),
    CaseName());

} // namespace
