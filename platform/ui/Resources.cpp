#include "Resources.h"

#include <algorithm>

namespace platform::ui {
namespace {

const ResourceModule* g_module = nullptr; // set once at start-up, on the UI thread

template <class Table>
auto FindById(const Table& table, int id) noexcept -> decltype(table.data())
{
    const auto it = std::find_if(table.begin(), table.end(), [id](const auto& entry) { return entry.id == id; });
    return it == table.end() ? nullptr : &*it;
}

} // namespace

void SetResourceModule(const ResourceModule& module) noexcept
{
    g_module = &module;
}

const ResourceModule* GetResourceModule() noexcept
{
    return g_module;
}

const DialogTemplate* FindDialogTemplate(int id) noexcept
{
    return g_module ? FindById(g_module->dialogs, id) : nullptr;
}

const IconResource* FindIcon(int id) noexcept
{
    return g_module ? FindById(g_module->icons, id) : nullptr;
}

std::string_view FindString(int id) noexcept
{
    const StringResource* entry = g_module ? FindById(g_module->strings, id) : nullptr;
    return entry ? entry->text : std::string_view{};
}

} // namespace platform::ui
