#include "CDibImage.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Palette.h"

#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr int kHeaderBytes = sizeof(BITMAPINFOHEADER); // 40
constexpr std::int64_t kMaxStride = std::numeric_limits<std::uint16_t>::max();
// A LOGPALETTE with room past its own one entry for the 256 of the deepest indexed picture.
constexpr std::size_t kLogPaletteBytes = sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY);
static_assert(kLogPaletteBytes == 1032);

int ColorTableBytes(int bitCount)
{
    switch (bitCount) {
    case 1: return 2 * sizeof(RGBQUAD);
    case 4: return 16 * sizeof(RGBQUAD);
    case 8: return 256 * sizeof(RGBQUAD);
    default: return 0;
    }
}

// Restores the context's previous palette, as a foreground palette, however the drawing
// ends: the context must never be left holding a palette that is about to be deleted.
class PaletteSelection {
public:
    PaletteSelection(CDC& dc, CPalette& palette) : m_dc(dc), m_previous(dc.SelectPalette(&palette, 0)) {}
    ~PaletteSelection() { m_dc.SelectPalette(m_previous, 0); }
    PaletteSelection(const PaletteSelection&) = delete;
    PaletteSelection& operator=(const PaletteSelection&) = delete;

private:
    CDC& m_dc;
    CPalette* m_previous;
};

} // namespace

CDibImage::~CDibImage()
{
    Reset();
}

void CDibImage::Reset() noexcept
{
    m_storage.reset();
    block = nullptr;
    info = nullptr;
    header = nullptr;
    colorTable = nullptr;
    bits = nullptr;
    stride = 0;
    size = 0;
    paletteReady = 0;
}

void CDibImage::Create(int width, int height, int bitCount)
{
    if (block && Width() == width && Height() == height && BitCount() == bitCount)
        return;
    Reset();

    // Every quantity in 64 bits first, so that no shape can wrap into a block smaller
    // than the pixel rows the header describes.
    if (width < 0 || height < 0 || bitCount < 0 || bitCount > std::numeric_limits<WORD>::max())
        throw std::bad_alloc();
    const std::int64_t rowBytes = (std::int64_t{bitCount} * width + 31) / 32 * 4;
    if (rowBytes > kMaxStride)
        throw std::bad_alloc();
    const int tableBytes = ColorTableBytes(bitCount);
    const std::int64_t blockBytes =
        IsPixelDepth(bitCount) ? kHeaderBytes + tableBytes + rowBytes * height : kHeaderBytes;
    if (blockBytes > std::numeric_limits<int>::max())
        throw std::bad_alloc();

    BITMAPINFOHEADER fresh{};
    fresh.biSize = sizeof(BITMAPINFOHEADER);
    fresh.biWidth = width;
    fresh.biHeight = height; // positive: rows stored bottom-up
    fresh.biPlanes = 1;
    fresh.biBitCount = static_cast<WORD>(bitCount);
    fresh.biCompression = BI_RGB;

    m_storage = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(blockBytes)); // zeroed
    std::memcpy(m_storage.get(), &fresh, sizeof fresh);

    block = m_storage.get();
    info = reinterpret_cast<BITMAPINFO*>(block);
    header = reinterpret_cast<BITMAPINFOHEADER*>(block);
    colorTable = reinterpret_cast<RGBQUAD*>(block + kHeaderBytes);
    bits = block + kHeaderBytes + tableBytes;
    stride = static_cast<std::uint16_t>(rowBytes);
    size = static_cast<int>(blockBytes);
}

void CDibImage::InitGrayPalette()
{
    if (paletteReady)
        return;
    switch (BitCount()) {
    case 1:
        colorTable[0] = RGBQUAD{0, 0, 0, 0};
        colorTable[1] = RGBQUAD{255, 255, 255, 0};
        break;
    case 4:
        for (int i = 0; i < 16; ++i) {
            const auto level = static_cast<BYTE>(i * 16);
            colorTable[i] = RGBQUAD{level, level, level, 0};
        }
        break;
    case 8:
        for (int i = 0; i < 256; ++i) {
            const auto level = static_cast<BYTE>(i);
            colorTable[i] = RGBQUAD{level, level, level, 0};
        }
        break;
    default:
        return; // no colour table to write
    }
    paletteReady = 1;
}

int CDibImage::ColorCount() const
{
    switch (BitCount()) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    case 16: return 65536;
    case 24:
    case 32: return 16777216;
    default: return 0;
    }
}

std::uint8_t* CDibImage::PixelAddress(int row, int col) const
{
    const int height = Height();
    if (row < 0 || row >= height || col < 0 || col >= Width())
        return nullptr;

    std::ptrdiff_t offset = 0;
    switch (BitCount()) {
    case 1: offset = col / 8; break;
    case 4: offset = col / 2; break;
    case 8: offset = col; break;
    case 16: offset = std::ptrdiff_t{2} * col; break;
    case 24: offset = std::ptrdiff_t{3} * col; break;
    case 32: offset = std::ptrdiff_t{4} * col; break;
    default: return nullptr;
    }
    // Rows are stored bottom-up: the top row of the picture is the last one in memory.
    return bits + std::ptrdiff_t{height - row - 1} * stride + offset;
}

std::unique_ptr<std::uint8_t[]> CDibImage::CopyInfo() const
{
    if (!block)
        return nullptr;
    const auto bytes = static_cast<std::size_t>(kHeaderBytes + ColorTableBytes(BitCount()));
    auto copy = std::make_unique<std::uint8_t[]>(bytes);
    std::memcpy(copy.get(), block, bytes);
    return copy;
}

std::unique_ptr<CPalette> CDibImage::BuildPalette() const
{
    if (!block || BitCount() > 8)
        return nullptr;

    // The object exists before the platform palette, and is handed back even when the
    // platform refuses to make one: drawing then goes on without colours.
    auto palette = std::make_unique<CPalette>();
    const auto description = std::make_unique<std::uint8_t[]>(kLogPaletteBytes);
    const int count = ColorCount();
    const LOGPALETTE head{0x300, static_cast<WORD>(count), {}};
    std::memcpy(description.get(), &head, offsetof(LOGPALETTE, palPalEntry));
    for (int i = 0; i < count; ++i) {
        // The colour table is blue-green-red; a palette entry is red-green-blue.
        const PALETTEENTRY entry{colorTable[i].rgbRed, colorTable[i].rgbGreen, colorTable[i].rgbBlue, 0};
        std::memcpy(description.get() + offsetof(LOGPALETTE, palPalEntry) + i * sizeof entry, &entry,
                    sizeof entry);
    }
    palette->CreatePalette(reinterpret_cast<const LOGPALETTE*>(description.get()));
    return palette;
}

void CDibImage::Draw(CDC* dc)
{
    if (!block || !dc)
        return;
    const int width = Width();
    const int height = Height();

    if (BitCount() > 8) {
        dc->StretchDIBits(0, 0, width, height, 0, 0, width, height, bits, info, DIB_RGB_COLORS, SRCCOPY);
        return;
    }

    // The palette-index form of the header: colour-table entry i becomes the 16-bit index
    // i into the palette realised below.
    const auto copy = CopyInfo();
    const int count = ColorCount();
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<WORD>(i);
        std::memcpy(copy.get() + kHeaderBytes + i * sizeof index, &index, sizeof index);
    }

    const auto palette = BuildPalette();
    const PaletteSelection selection(*dc, *palette);
    dc->RealizePalette();
    dc->StretchDIBits(0, 0, width, height, 0, 0, width, height, bits,
                      reinterpret_cast<const BITMAPINFO*>(copy.get()), DIB_PAL_COLORS, SRCCOPY);
    // The previous palette goes back when the selection ends; it is not realised again.
}

int CDibImage::Width() const
{
    return block ? header->biWidth : 0;
}

int CDibImage::Height() const
{
    return block ? header->biHeight : 0;
}

int CDibImage::BitCount() const
{
    return block ? header->biBitCount : 0;
}
