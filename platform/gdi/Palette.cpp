#include "Palette.h"

#include <cstring>

namespace {

constexpr WORD kPaletteVersion = 0x300;
constexpr WORD kMaxEntries = 256;

} // namespace

BOOL CPalette::CreatePalette(const LOGPALETTE* description)
{
    DeleteObject();
    if (!description)
        return 0;

    // The entries run on past the declared one-element array, so they are read as bytes.
    LOGPALETTE head;
    std::memcpy(&head, description, offsetof(LOGPALETTE, palPalEntry));
    if (head.palVersion != kPaletteVersion || head.palNumEntries == 0
        || head.palNumEntries > kMaxEntries)
        return 0;

    m_entries.resize(head.palNumEntries);
    std::memcpy(m_entries.data(),
                reinterpret_cast<const BYTE*>(description) + offsetof(LOGPALETTE, palPalEntry),
                m_entries.size() * sizeof(PALETTEENTRY));
    m_created = true;
    return 1;
}

void CPalette::DeleteObject() noexcept
{
    m_created = false;
    m_entries.clear();
}
