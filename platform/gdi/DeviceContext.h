#pragma once

#include "BitmapFormat.h"

#include <array>
#include <cstdint>

class CPalette;

// A device context: where bitmaps are drawn. It holds a selected logical palette and the
// colours it had when it was last realised, through which DIB_PAL_COLORS indices map.
// Concrete contexts say where the decoded pixels go (PutPixels).
class CDC {
public:
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Selects a palette (forceBackground false: as the foreground palette) and returns
    // the one selected before, null if none was. The context does not own the palette:
    // the caller keeps it alive while it is selected.
    CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
    // Copies the selected palette's colours into the context, where DIB_PAL_COLORS
    // indices look them up until the next realisation; returns how many were mapped.
    // A palette without a platform palette behind it, or none at all, maps nothing.
    UINT RealizePalette();

    // Copies a source rectangle of an uncompressed bottom-up DIB (1, 4 or 8 bits through
    // its colour table, 16 bits as 5-5-5, 24 and 32 bits as blue-green-red) to the
    // destination rectangle. Source coordinates are those of the picture, y counting from
    // its top row, like the destination's; the source rectangle is clipped to the picture
    // and the destination shrinks with it. With DIB_PAL_COLORS the colour table holds
    // 16-bit indices into the realised palette; an index past its end, like a pixel value
    // past the end of a colour table, gives black. Only 1:1 copies with SRCCOPY are
    // supported: returns the number of rows drawn, or 0 when nothing was drawn.
    int StretchDIBits(int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                      int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info,
                      UINT usage, DWORD rop);

    CPalette* SelectedPalette() const noexcept { return m_selected; }
    bool SelectedAsBackground() const noexcept { return m_background; }

protected:
    CDC() = default;
    // Receives width x height pixels as 0xAARRGGBB (alpha 0xFF), top row first, rows
    // packed, to be put with their top-left corner at (x, y) of the surface.
    virtual void PutPixels(int x, int y, int width, int height, const std::uint32_t* pixels) = 0;

private:
    CPalette* m_selected = nullptr;
    bool m_background = false;
    std::array<std::uint32_t, 256> m_realized{}; // 0xFFRRGGBB per palette index, last realised
    int m_realizedCount = 0;
};
