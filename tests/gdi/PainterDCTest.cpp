#include "TestData.h"

#include "platform/gdi/PainterDC.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

constexpr QRgb kBackground = 0xFF123456u;

TEST(PainterDCTest, PaintsTheDecodedPixelsAtTheGivenPoint)
{
    // A 2 x 2 picture of four colours, drawn with its corner at (2, 1).
    const TestDib dib = MakeDib(2, 24, {}, {{0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00},
                                            {0xFF, 0x00, 0x00, 0x10, 0x20, 0x30}});
    QImage target(5, 4, QImage::Format_RGB32);
    target.fill(kBackground);
    {
        QPainter painter(&target);
        PainterDC dc(painter);
        EXPECT_EQ(dc.StretchDIBits(2, 1, 2, 2, 0, 0, 2, 2, dib.bits.data(), dib.Info(),
                                   DIB_RGB_COLORS, SRCCOPY),
                  2);
    }

    EXPECT_EQ(target.pixel(2, 1), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(3, 1), qRgb(0, 255, 0));
    EXPECT_EQ(target.pixel(2, 2), qRgb(0, 0, 255));
    EXPECT_EQ(target.pixel(3, 2), qRgb(0x30, 0x20, 0x10));
    const std::initializer_list<std::pair<int, int>> outside{{1, 1}, {4, 1}, {2, 0}, {2, 3}, {0, 0}, {4, 3}};
    for (const auto& [x, y] : outside)
        EXPECT_EQ(target.pixel(x, y), kBackground) << "at (" << x << ", " << y << ")";
}

} // namespace
