// Resizing the grid and creating bitmaps in any order, with any size and bit depth:
// either the shape is made whole or std::bad_alloc leaves the object empty; pixel
// addresses stay inside the block, or are null outside the picture.
#include "ByteReader.h"
#include "imaging/CDibImage.h"
#include "sim/CMatrix.h"
#include "sim/RainBlob.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <new>

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kSizes[] = {-1, 0, 1, 2, 3, 7, 31, 32, 33, 640, 65532, 65533, 65535, 65536,
                          178'956'971, 536'870'912, 1 << 30, kMax, kMin};
constexpr int kDepths[] = {0, 1, 2, 4, 8, 15, 16, 24, 32, 33, -1, 65535, 65536};

// Requests that the rules would let through but that would really take a lot of memory
// are left out: the fuzzer's memory limit is not what is being tested.
constexpr std::int64_t kAffordableBytes = std::int64_t{64} << 20;

// A size from the table of interesting ones, any int at all (so that products of two
// sizes reach every count up to 2^62, where a count times the element size wraps 64
// bits), or a small one.
int TakeSize(ByteReader& in)
{
    const auto kind = in.Take<std::uint8_t>();
    if (kind & 1)
        return in.Pick(kSizes);
    if (kind & 0x80)
        return in.Take<std::int32_t>();
    return in.Take<std::uint8_t>();
}

template <class T>
void CheckMatrix(const CTypedMatrix<T>& m)
{
    FUZZ_CHECK(m.rows >= 0 && m.cols >= 0);
    for (int i = 0; i < m.rows; ++i)
        FUZZ_CHECK(m.rowPtr[i] == m.data + std::int64_t{i} * m.cols);
}

template <class T>
void ResizeOnce(CTypedMatrix<T>& m, int rows, int cols)
{
    // In doubles: the products of two int extremes overflow 64 bits.
    const double limit = std::numeric_limits<std::uint32_t>::max();
    const double blockBytes = static_cast<double>(rows) * cols * sizeof(T);
    const double tableBytes = static_cast<double>(rows) * sizeof(T*);
    const bool refused = rows < 0 || cols < 0 || blockBytes > limit || tableBytes > limit;
    if (!refused && (blockBytes > kAffordableBytes || tableBytes > kAffordableBytes))
        return;
    try {
        m.Resize(rows, cols);
        FUZZ_CHECK(m.rows == rows && m.cols == cols);
        FUZZ_CHECK(!m.external);
    } catch (const std::bad_alloc&) {
        FUZZ_CHECK(m.rows == 0 && m.cols == 0 && m.data == nullptr && m.rowPtr == nullptr);
    }
    CheckMatrix(m);
}

void CheckAddress(const CDibImage& image, int row, int col)
{
    const std::uint8_t* address = image.PixelAddress(row, col);
    const bool inside = row >= 0 && row < image.Height() && col >= 0 && col < image.Width();
    if (!inside) {
        FUZZ_CHECK(address == nullptr);
        return;
    }
    if (address == nullptr)
        return; // a depth without pixel rows
    FUZZ_CHECK(address >= image.bits && address < image.block + image.size);
}

void CreateOnce(CDibImage& image, int width, int height, int depth)
{
    if (width > 0 && height > 0 && depth > 0) {
        // In doubles: the products of two int extremes overflow 64 bits.
        const double rowBytes = std::floor((static_cast<double>(depth) * width + 31) / 32) * 4;
        const double blockBytes = rowBytes * height;
        if (rowBytes <= 65535 && blockBytes > kAffordableBytes && blockBytes < std::numeric_limits<int>::max())
            return;
    }
    try {
        image.Create(width, height, depth);
        FUZZ_CHECK(image.Width() == width && image.Height() == height && image.BitCount() == depth);
        image.InitGrayPalette();
    } catch (const std::bad_alloc&) {
        FUZZ_CHECK(image.block == nullptr && image.size == 0);
        return;
    }
    const int w = image.Width();
    const int h = image.Height();
    for (int row : {-1, 0, h / 2, h - 1, h, kMin, kMax})
        for (int col : {-1, 0, w / 2, w - 1, w, kMin, kMax})
            CheckAddress(image, row, col);
    if (depth == 8 && w > 0 && h > 0) {
        CTypedMatrix<unsigned char> view;
        view.AttachRows(image);
        FUZZ_CHECK(view.rows == h && view.cols == w && view.external);
        FUZZ_CHECK(view.rowPtr[0] == image.PixelAddress(0, 0));
        FUZZ_CHECK(view.rowPtr[h - 1] == image.bits);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ByteReader in(data, size);
    CTypedMatrix<RainBlob> grid;
    CTypedMatrix<unsigned char> bytes;
    CDibImage image;
    for (int op = 0; op < 32 && !in.Empty(); ++op) {
        const int a = TakeSize(in);
        const int b = TakeSize(in);
        switch (in.Take<std::uint8_t>() % 3) {
        case 0: ResizeOnce(grid, a, b); break;
        case 1: ResizeOnce(bytes, a, b); break;
        case 2: CreateOnce(image, a, b, in.Pick(kDepths)); break;
        }
    }
    return 0;
}
