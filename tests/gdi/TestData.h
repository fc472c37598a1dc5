#pragma once

#include "platform/gdi/BitmapFormat.h"
#include "platform/gdi/Palette.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

// A bottom-up DIB put together byte by byte, so that the drawing code is checked against
// the memory format itself rather than against another piece of our own code.
struct TestDib {
    std::vector<std::uint8_t> info; // header, then the colour table
    std::vector<std::uint8_t> bits; // rows bottom-up, each padded to a multiple of 4 bytes

    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
    BITMAPINFOHEADER Header() const
    {
        BITMAPINFOHEADER header;
        std::memcpy(&header, info.data(), sizeof header);
        return header;
    }
    void SetHeader(const BITMAPINFOHEADER& header) { std::memcpy(info.data(), &header, sizeof header); }
};

// rowsTopFirst holds each row's bytes as they are stored, the top row of the picture
// first; table is the colour table's raw bytes (RGBQUADs, or 16-bit palette indices).
inline TestDib MakeDib(int width, int bitCount, std::vector<std::uint8_t> table,
                       std::initializer_list<std::vector<std::uint8_t>> rowsTopFirst)
{
    const int height = static_cast<int>(rowsTopFirst.size());
    const std::size_t stride = (static_cast<std::size_t>(bitCount) * width + 31) / 32 * 4;

    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bitCount);
    header.biCompression = BI_RGB;

    TestDib dib;
    dib.info.resize(sizeof header + table.size());
    std::memcpy(dib.info.data(), &header, sizeof header);
    if (!table.empty())
        std::memcpy(dib.info.data() + sizeof header, table.data(), table.size());

    dib.bits.assign(stride * static_cast<std::size_t>(height), 0);
    std::size_t fromBottom = static_cast<std::size_t>(height);
    for (const std::vector<std::uint8_t>& row : rowsTopFirst) {
        --fromBottom;
        std::memcpy(dib.bits.data() + fromBottom * stride, row.data(), row.size());
    }
    return dib;
}

inline void AppendQuad(std::vector<std::uint8_t>& table, std::uint8_t red, std::uint8_t green,
                       std::uint8_t blue)
{
    table.insert(table.end(), {blue, green, red, 0});
}

// A DIB_PAL_COLORS colour table: 16-bit palette indices, little-endian.
inline std::vector<std::uint8_t> PaletteIndices(const std::vector<WORD>& indices)
{
    std::vector<std::uint8_t> table;
    for (const WORD index : indices)
        table.insert(table.end(), {static_cast<std::uint8_t>(index & 0xFF), static_cast<std::uint8_t>(index >> 8)});
    return table;
}

// A LOGPALETTE as bytes: the header's count says `count` entries whatever `entries` holds,
// so that a description can lie about its size.
inline std::vector<std::uint8_t> MakeLogPalette(WORD version, WORD count,
                                                const std::vector<PALETTEENTRY>& entries)
{
    std::vector<std::uint8_t> bytes(offsetof(LOGPALETTE, palPalEntry) + entries.size() * sizeof(PALETTEENTRY));
    const LOGPALETTE head{version, count, {}};
    std::memcpy(bytes.data(), &head, offsetof(LOGPALETTE, palPalEntry));
    if (!entries.empty())
        std::memcpy(bytes.data() + offsetof(LOGPALETTE, palPalEntry), entries.data(),
                    entries.size() * sizeof(PALETTEENTRY));
    return bytes;
}

inline const LOGPALETTE* AsLogPalette(const std::vector<std::uint8_t>& bytes)
{
    return reinterpret_cast<const LOGPALETTE*>(bytes.data());
}
