#include "platform/draw/Resources.h"

#include <cassert>

namespace {

std::span<const ResourceEntry> g_table;
bool g_installed = false;

}  // namespace

void SetResourceTable(std::span<const ResourceEntry> table) {
    g_table = table;
    g_installed = true;
}

bool ResourceTableInstalled() { return g_installed; }

const ResourceEntry* FindResource(ResourceType type, UINT id) {
    assert(g_installed && "the resource table was never installed");
    for (const ResourceEntry& entry : g_table)
        if (entry.type == type && entry.id == id) return &entry;
    return nullptr;
}

std::span<const MenuTemplateItem> FindMenuTemplate(UINT id) {
    const ResourceEntry* entry = FindResource(ResourceType::Menu, id);
    if (entry == nullptr) return {};
    return {static_cast<const MenuTemplateItem*>(entry->data), entry->size};
}

std::span<const AccelEntry> FindAcceleratorTable(UINT id) {
    const ResourceEntry* entry = FindResource(ResourceType::Accelerator, id);
    if (entry == nullptr) return {};
    return {static_cast<const AccelEntry*>(entry->data), entry->size};
}

const DialogTemplate* FindDialogTemplate(UINT id) {
    const ResourceEntry* entry = FindResource(ResourceType::Dialog, id);
    return entry != nullptr ? static_cast<const DialogTemplate*>(entry->data) : nullptr;
}

std::span<const IconImage> FindIconImages(UINT id) {
    const ResourceEntry* entry = FindResource(ResourceType::Icon, id);
    if (entry == nullptr) return {};
    return {static_cast<const IconImage*>(entry->data), entry->size};
}

const char* LoadResourceString(UINT id) {
    const ResourceEntry* entry = FindResource(ResourceType::String, 0);
    if (entry == nullptr) return nullptr;
    const auto* strings = static_cast<const StringEntry*>(entry->data);
    for (std::size_t i = 0; i < entry->size; ++i)
        if (strings[i].id == id) return strings[i].text;
    return nullptr;
}
