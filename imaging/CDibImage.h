#pragma once

#include "platform/gdi/BitmapFormat.h"

#include <cstdint>
#include <memory>

class CDC;
class CPalette;

// One device-independent bitmap in the platform's memory format: header, colour table
// and pixel rows in one block, rows stored bottom-up. The program makes only 8-bit grey
// images (the frame); the size and address rules cover 1, 4, 8, 16, 24 and 32 bits.
// Width, height and depth are always read from the header in the block.
class CDibImage {
public:
    CDibImage() = default;
    ~CDibImage();
    CDibImage(const CDibImage&) = delete;
    CDibImage& operator=(const CDibImage&) = delete;

    // Makes the image a width x height picture of bitCount bits per pixel, all bytes zero,
    // unless it already has exactly that shape (then it keeps its pixels and colour
    // table). Throws std::bad_alloc, leaving the image empty, when the block cannot be
    // had, and for any shape the block cannot describe: a negative size or depth, a row
    // that would need more than 65,535 bytes, a block larger than an int can count.
    void Create(int width, int height, int bitCount = 8);
    // Writes the grey colour table (1, 4 and 8 bits), once.
    void InitGrayPalette();
    int ColorCount() const;
    // The byte holding pixel (row, col), row 0 at the top; null outside the picture.
    std::uint8_t* PixelAddress(int row, int col) const;
    // A copy of the header and the colour table; null without a block.
    std::unique_ptr<std::uint8_t[]> CopyInfo() const;
    // A palette object from the colour table; null without a block or above 8 bits.
    std::unique_ptr<CPalette> BuildPalette() const;
    // The whole picture 1:1 with its top-left corner at the device context's origin.
    void Draw(CDC* dc);

    int Width() const;    // 0 without a block
    int Height() const;   // 0 without a block
    int BitCount() const; // 0 without a block

    std::uint8_t* block = nullptr;          // header, colour table and pixels; owned (m_storage)
    BITMAPINFO* info = nullptr;             // = block
    BITMAPINFOHEADER* header = nullptr;     // = block
    RGBQUAD* colorTable = nullptr;          // block + 40
    std::uint8_t* bits = nullptr;           // block + 40 + colour-table bytes; bottom row first
    std::uint16_t stride = 0;               // bytes per pixel row
    int size = 0;                           // bytes in block
    int paletteReady = 0;                   // the grey colour table has been written

private:
    void Reset() noexcept;

    std::unique_ptr<std::uint8_t[]> m_storage; // the allocation behind block
};
