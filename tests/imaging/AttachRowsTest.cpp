#include "sim/CMatrix.h"

#include "imaging/CDibImage.h"
#include "platform/gdi/MemoryDC.h"

#include <gtest/gtest.h>

namespace {

// A frame-sized picture whose row view the renderer writes through.
class AttachRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        picture.Create(5, 4);
        picture.InitGrayPalette();
    }

    CDibImage picture;
    CTypedMatrix<unsigned char> view;
};

TEST_F(AttachRowsTest, MatrixRowIIsPictureRowIFromTheTop)
{
    view.AttachRows(picture);

    ASSERT_EQ(view.GetRows(), 4);
    ASSERT_EQ(view.GetCols(), 5);
    EXPECT_NE(view.external, 0);
    EXPECT_EQ(view.data, picture.PixelAddress(0, 0));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(view.rowPtr[i], picture.PixelAddress(i, 0)) << "row " << i;

    // What is written through the view is what the picture shows, top row at the top.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 5; ++j)
            view.rowPtr[i][j] = static_cast<unsigned char>(50 * i + 10 * j);
    MemoryDC dc(5, 4, 0xFF123456u);
    picture.Draw(&dc);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            const auto level = static_cast<std::uint32_t>(50 * y + 10 * x);
            EXPECT_EQ(dc.Pixel(x, y), 0xFF000000u | level << 16 | level << 8 | level) << "at (" << x << ", " << y << ")";
        }
    }
}

TEST_F(AttachRowsTest, TheMatrixNeverFreesThePixels)
{
    {
        CTypedMatrix<unsigned char> scoped;
        scoped.Resize(3, 3); // a block of its own, given back by the attachment
        scoped.AttachRows(picture);
        scoped.rowPtr[2][4] = 201;
    }
    // The picture's block outlived the view: it is still there to read and to free.
    EXPECT_EQ(*picture.PixelAddress(2, 4), 201);
}

TEST_F(AttachRowsTest, ReattachingFollowsTheNewPicture)
{
    view.AttachRows(picture);
    view.rowPtr[0][0] = 7;

    CDibImage other;
    other.Create(3, 2);
    view.AttachRows(other);
    EXPECT_EQ(view.GetRows(), 2);
    EXPECT_EQ(view.GetCols(), 3);
    EXPECT_EQ(view.rowPtr[1], other.PixelAddress(1, 0));
    EXPECT_EQ(*picture.PixelAddress(0, 0), 7); // the first picture is left as it was

    // A picture made anew at another size has a new block; the view follows it.
    other.Create(7, 6);
    view.AttachRows(other);
    ASSERT_EQ(view.GetRows(), 6);
    EXPECT_EQ(view.GetCols(), 7);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(view.rowPtr[i], other.PixelAddress(i, 0)) << "row " << i;
}

TEST_F(AttachRowsTest, AnEmptyPictureGivesAnEmptyView)
{
    view.AttachRows(picture);

    CDibImage empty;
    view.AttachRows(empty);
    EXPECT_EQ(view.GetRows(), 0);
    EXPECT_EQ(view.GetCols(), 0);
    EXPECT_EQ(view.data, nullptr);
    EXPECT_EQ(view.rowPtr, nullptr);
    EXPECT_NE(view.external, 0);
}

} // namespace
