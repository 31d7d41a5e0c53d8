#pragma once
// BitmapSurface: the pixels behind a bitmap handle.
//
// A colour surface holds one COLORREF (0x00BBGGRR, top byte 0) per pixel; a
// monochrome surface one byte per pixel, 0 (black) or 1 (white). Rows run top
// to bottom, `width` pixels each, with no padding, so a row is one tight array
// that the raster operations walk without any per-pixel call.

#include <cstddef>
#include <cstdint>

#include "platform/draw/WinTypes.h"

struct BitmapSurface {
    int width = 0;
    int height = 0;
    int bitsPixel = 0;     // 1 (monochrome) or 32 (colour)
    void* bits = nullptr;  // width * height pixels, zero when created
    // Where a device context keeps this surface while it is selected there, or
    // nullptr. Deleting the surface points that slot at the stock bitmap, so a
    // context never holds freed pixels; the surface needs to know nothing else
    // about contexts.
    BitmapSurface** holder = nullptr;
    bool stock = false;  // the shared 1 x 1 bitmap of a new memory context

    std::uint32_t* ColourRow(int y) {
        return static_cast<std::uint32_t*>(bits) + static_cast<std::size_t>(y) * width;
    }
    const std::uint32_t* ColourRow(int y) const {
        return static_cast<const std::uint32_t*>(bits) + static_cast<std::size_t>(y) * width;
    }
    std::uint8_t* MonoRow(int y) {
        return static_cast<std::uint8_t*>(bits) + static_cast<std::size_t>(y) * width;
    }
    const std::uint8_t* MonoRow(int y) const {
        return static_cast<const std::uint8_t*>(bits) + static_cast<std::size_t>(y) * width;
    }
};

// The handle of a bitmap is its surface.
using HBITMAP = BitmapSurface*;

// A new surface with every pixel 0 (black), or nullptr when a side is not
// positive, the picture is larger than MAX_BITMAP_PIXELS, the format is not 1 or
// 32 bits per pixel, or memory runs out.
inline constexpr std::size_t MAX_BITMAP_PIXELS = std::size_t{1} << 26;
HBITMAP CreateBitmapSurface(int width, int height, int bitsPixel);

// The 1 x 1 monochrome bitmap that every new memory context holds until a
// bitmap is selected into it. It is never deleted.
HBITMAP GetStockBitmap();

// Frees the bitmap; a context that still holds it falls back to the stock
// bitmap. FALSE for nullptr and for the stock bitmap.
BOOL DeleteObject(HBITMAP hBitmap);
