#pragma once

#include "BitmapFormat.h"

#include <vector>

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};

struct LOGPALETTE {
    WORD palVersion; // 0x300
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1]; // runs on past the end of the struct
};

static_assert(sizeof(PALETTEENTRY) == 4);
static_assert(offsetof(LOGPALETTE, palPalEntry) == 4);

// A logical palette object. It may exist without a platform palette behind it (when
// creation failed); selecting it then maps nothing.
class CPalette {
public:
    CPalette() = default;
    CPalette(const CPalette&) = delete;
    CPalette& operator=(const CPalette&) = delete;

    // Makes the platform palette from a LOGPALETTE (version 0x300, 1 to 256 entries).
    // False, leaving no palette, when the description is not valid.
    BOOL CreatePalette(const LOGPALETTE* description);
    void DeleteObject() noexcept;
    bool HasHandle() const noexcept { return m_created; }
    const std::vector<PALETTEENTRY>& Entries() const noexcept { return m_entries; }

private:
    bool m_created = false;
    std::vector<PALETTEENTRY> m_entries;
};
