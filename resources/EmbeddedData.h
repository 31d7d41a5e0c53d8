#pragma once
// The tables written by EmbedFiles.cmake at build time; read them through
// resources/EmbeddedResources.h.

#include <cstddef>

#include "platform/draw/BitmapResource.h"
#include "resources/EmbeddedIcon.h"

namespace kelpwick_embedded {

extern const BitmapResource kBitmaps[];
extern const std::size_t kBitmapCount;
extern const EmbeddedIcon kIconPngs[];
extern const std::size_t kIconPngCount;
extern const EmbeddedIcon kIconFile;

}  // namespace kelpwick_embedded
