#include "DeviceContext.h"

#include "Palette.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;

constexpr std::uint32_t Opaque(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

// A 5-bit channel stretched to 8 bits so that 31 becomes 255: white stays white.
constexpr std::uint32_t Widen5(std::uint32_t value)
{
    return value << 3 | value >> 2;
}

// The part of [start, start + length) that lies inside [0, limit), in 64 bits so that
// no caller's coordinates can overflow. Empty when end <= begin.
struct Span {
    std::int64_t begin;
    std::int64_t end;
};

Span Clip(int start, int length, int limit)
{
    const std::int64_t first = start;
    return {std::max<std::int64_t>(first, 0), std::min<std::int64_t>(first + length, limit)};
}

bool FitsInt(std::int64_t value)
{
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// Decodes the pixels [first, last) of one stored row into 0xFFRRGGBB. Indexed depths go
// through the lookup table, which has an entry for every value a pixel can hold.
void DecodeRow(const BYTE* row, int bitCount, std::int64_t first, std::int64_t last,
               const std::array<std::uint32_t, 256>& lookup, std::uint32_t* out)
{
    switch (bitCount) {
    case 8:
        for (std::int64_t x = first; x < last; ++x)
            *out++ = lookup[row[x]];
        break;
    case 4:
        for (std::int64_t x = first; x < last; ++x) {
            const BYTE pair = row[x >> 1];
            *out++ = lookup[(x & 1) ? (pair & 0x0F) : (pair >> 4)];
        }
        break;
    case 1:
        for (std::int64_t x = first; x < last; ++x)
            *out++ = lookup[(row[x >> 3] >> (7 - (x & 7))) & 1];
        break;
    case 16:
        for (std::int64_t x = first; x < last; ++x) {
            const std::uint32_t word = row[2 * x] | std::uint32_t{row[2 * x + 1]} << 8;
            *out++ = Opaque(Widen5(word >> 10 & 31), Widen5(word >> 5 & 31), Widen5(word & 31));
        }
        break;
    case 24:
        for (std::int64_t x = first; x < last; ++x) {
            const BYTE* p = row + 3 * x;
            *out++ = Opaque(p[2], p[1], p[0]);
        }
        break;
    case 32:
        for (std::int64_t x = first; x < last; ++x) {
            const BYTE* p = row + 4 * x;
            *out++ = Opaque(p[2], p[1], p[0]);
        }
        break;
    default:
        break;
    }
}

// True when the table gives every 8-bit value its own grey level, as a grey picture's
// does (the simulation's frame, through its colour table or through a realised grey
// palette). Such a row decodes without the table.
bool IsGreyRamp(const std::array<std::uint32_t, 256>& lookup)
{
    for (std::uint32_t i = 0; i < 256; ++i) {
        if (lookup[i] != Opaque(i, i, i))
            return false;
    }
    return true;
}

// Decodes the 8-bit pixels [first, last) of one stored row whose value is its grey level:
// each byte becomes 0xFFvvvvvv, sixteen at a time where the processor has the vector
// instructions every x86-64 has.
void DecodeGreyRow(const BYTE* row, std::int64_t first, std::int64_t last, std::uint32_t* out)
{
    std::int64_t x = first;
#if defined(__SSE2__)
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(kBlack));
    for (; x + 16 <= last; x += 16, out += 16) {
        const __m128i values = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i low = _mm_unpacklo_epi8(values, values);   // each value twice
        const __m128i high = _mm_unpackhi_epi8(values, values);
        auto* target = reinterpret_cast<__m128i*>(out);
        _mm_storeu_si128(target, _mm_or_si128(_mm_unpacklo_epi16(low, low), alpha)); // four times
        _mm_storeu_si128(target + 1, _mm_or_si128(_mm_unpackhi_epi16(low, low), alpha));
        _mm_storeu_si128(target + 2, _mm_or_si128(_mm_unpacklo_epi16(high, high), alpha));
        _mm_storeu_si128(target + 3, _mm_or_si128(_mm_unpackhi_epi16(high, high), alpha));
    }
#endif
    for (; x < last; ++x)
        *out++ = Opaque(row[x], row[x], row[x]);
}

} // namespace

CPalette* CDC::SelectPalette(CPalette* palette, BOOL forceBackground)
{
    CPalette* const previous = m_selected;
    m_selected = palette;
    m_background = forceBackground != 0;
    return previous;
}

UINT CDC::RealizePalette()
{
    m_realized.fill(kBlack);
    m_realizedCount = 0;
    if (!m_selected || !m_selected->HasHandle())
        return 0;

    const std::vector<PALETTEENTRY>& entries = m_selected->Entries();
    const std::size_t count = std::min(entries.size(), m_realized.size());
    for (std::size_t i = 0; i < count; ++i)
        m_realized[i] = Opaque(entries[i].peRed, entries[i].peGreen, entries[i].peBlue);
    m_realizedCount = static_cast<int>(count);
    return static_cast<UINT>(count);
}

int CDC::StretchDIBits(int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                       int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info,
                       UINT usage, DWORD rop)
{
    if (rop != SRCCOPY || destWidth != srcWidth || destHeight != srcHeight)
        return 0;
    if (srcWidth <= 0 || srcHeight <= 0 || !bits || !info)
        return 0;
    if (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS)
        return 0;

    BITMAPINFOHEADER header;
    std::memcpy(&header, info, sizeof header);
    const int bitCount = header.biBitCount;
    // Only uncompressed bottom-up pictures are drawn; a negative height (top-down rows)
    // is not among them.
    if (header.biSize < sizeof header || header.biPlanes != 1 || header.biCompression != BI_RGB
        || header.biWidth <= 0 || header.biHeight <= 0 || !IsPixelDepth(bitCount))
        return 0;
    const int width = header.biWidth;
    const int height = header.biHeight;

    const Span cols = Clip(xSrc, srcWidth, width);
    const Span rows = Clip(ySrc, srcHeight, height);
    if (cols.end <= cols.begin || rows.end <= rows.begin)
        return 0;
    const std::int64_t left = std::int64_t{xDest} + (cols.begin - xSrc);
    const std::int64_t top = std::int64_t{yDest} + (rows.begin - ySrc);
    if (!FitsInt(left) || !FitsInt(top))
        return 0;

    // The colour table follows the header, however long the header says it is. A table
    // shorter than the depth allows (biClrUsed) leaves the remaining values black.
    std::array<std::uint32_t, 256> lookup;
    lookup.fill(kBlack);
    if (bitCount <= 8) {
        const std::uint32_t full = 1u << bitCount;
        const std::uint32_t entries = header.biClrUsed == 0 ? full : std::min(header.biClrUsed, full);
        const BYTE* table = reinterpret_cast<const BYTE*>(info) + header.biSize;
        for (std::uint32_t i = 0; i < entries; ++i) {
            if (usage == DIB_RGB_COLORS) {
                RGBQUAD quad;
                std::memcpy(&quad, table + 4 * i, sizeof quad);
                lookup[i] = Opaque(quad.rgbRed, quad.rgbGreen, quad.rgbBlue);
            } else {
                WORD index;
                std::memcpy(&index, table + 2 * i, sizeof index);
                if (index < m_realizedCount)
                    lookup[i] = m_realized[index];
            }
        }
    }

    const auto outWidth = static_cast<std::size_t>(cols.end - cols.begin);
    const auto outHeight = static_cast<std::size_t>(rows.end - rows.begin);
    const std::size_t stride = (static_cast<std::size_t>(bitCount) * static_cast<std::size_t>(width) + 31) / 32 * 4;

    // Kept from call to call on each thread: the view repaints many times a second, and a
    // fresh buffer for a large frame would cost more than the decoding.
    thread_local std::vector<std::uint32_t> decoded;
    decoded.resize(outWidth * outHeight);

    const auto* pixels = static_cast<const BYTE*>(bits);
    const bool grey = bitCount == 8 && IsGreyRamp(lookup);
    for (std::size_t r = 0; r < outHeight; ++r) {
        // Picture row y from the top is stored (height - 1 - y) rows from the start.
        const auto y = static_cast<std::size_t>(rows.begin) + r;
        const BYTE* stored = pixels + (static_cast<std::size_t>(height) - 1 - y) * stride;
        std::uint32_t* out = decoded.data() + r * outWidth;
        if (grey)
            DecodeGreyRow(stored, cols.begin, cols.end, out);
        else
            DecodeRow(stored, bitCount, cols.begin, cols.end, lookup, out);
    }

    PutPixels(static_cast<int>(left), static_cast<int>(top), static_cast<int>(outWidth),
              static_cast<int>(outHeight), decoded.data());
    return static_cast<int>(outHeight);
}
