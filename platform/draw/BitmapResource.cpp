#include "platform/draw/BitmapResource.h"

#include "platform/draw/BitmapFile.h"
#include "platform/draw/Resources.h"

namespace {

const BitmapResource* g_table = nullptr;
std::size_t g_count = 0;

}  // namespace

void SetBitmapResourceTable(const BitmapResource* table, std::size_t count) {
    g_table = table;
    g_count = table != nullptr ? count : 0;
}

const BitmapResource* FindBitmapResource(unsigned id) {
    for (std::size_t i = 0; i < g_count; ++i) {
        if (g_table[i].id == id) return &g_table[i];
    }
    return nullptr;
}

HBITMAP LoadBitmap(UINT nIDResource) {
    if (g_table != nullptr) {
        const BitmapResource* resource = FindBitmapResource(nIDResource);
        return resource != nullptr ? DecodeBitmapFile(resource->data, resource->size) : nullptr;
    }
    // The program's one resource table (it asserts, in debug builds, that it
    // was installed: a forgotten install must not paint a blank board).
    const ResourceEntry* entry = FindResource(ResourceType::Bitmap, nIDResource);
    return entry != nullptr ? DecodeBitmapFile(static_cast<const unsigned char*>(entry->data), entry->size)
                            : nullptr;
}
