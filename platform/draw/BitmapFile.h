#pragma once
// Decoding of the BMP files that bitmap resources are stored as.

#include <cstddef>

#include "platform/draw/BitmapSurface.h"

// A new colour bitmap from the bytes of a BMP file (24 bits per pixel, no
// compression, rows bottom-up or top-down, padded to four bytes), or nullptr
// when the bytes are not such a file or are cut short.
HBITMAP DecodeBitmapFile(const unsigned char* data, std::size_t size);
