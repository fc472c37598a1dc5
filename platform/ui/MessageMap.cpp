#include "MessageMap.h"

namespace platform::ui {

const MessageMapEntry* FindMessageEntry(const MessageMap* map, UINT message, WPARAM wParam) noexcept
{
    for (; map; map = map->base) {
        for (const MessageMapEntry& entry : map->entries) {
            if (entry.message != message)
                continue;
            if (message == WM_COMMAND && (entry.id != LOWORD(wParam) || entry.code != HIWORD(wParam)))
                continue;
            return &entry;
        }
    }
    return nullptr;
}

} // namespace platform::ui

const platform::ui::MessageMap* CCmdTarget::GetMessageMap() const
{
    static constexpr platform::ui::MessageMap map{};
    return &map;
}

bool CCmdTarget::Dispatch(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    const platform::ui::MessageMapEntry* entry = platform::ui::FindMessageEntry(GetMessageMap(), message, wParam);
    if (!entry)
        return false;
    result = entry->thunk(*this, wParam, lParam);
    return true;
}
