// Kept apart from the tables so that code reading the tables alone does not
// need the drawing layer linked in.
#include "resources/EmbeddedResources.h"

void InstallBitmapResources() {
    const std::span<const BitmapResource> bitmaps = EmbeddedBitmaps();
    SetBitmapResourceTable(bitmaps.data(), bitmaps.size());
}
