#include "platform/draw/BitmapSurface.h"

#include <cstdlib>

HBITMAP CreateBitmapSurface(int width, int height, int bitsPixel) {
    if (width <= 0 || height <= 0 || (bitsPixel != 1 && bitsPixel != 32)) return nullptr;
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (pixels > MAX_BITMAP_PIXELS) return nullptr;
    // Every bitmap starts black. calloc leaves fresh pages from the system
    // untouched (they come zeroed) but zeroes memory it reuses, so a large
    // bitmap is not cheap to make again and again: the window keeps its
    // picture from paint to paint (CWnd::BeginPaintPicture) and makes it only
    // when its size changes.
    void* bits = std::calloc(pixels, bitsPixel == 32 ? sizeof(std::uint32_t) : sizeof(std::uint8_t));
    if (bits == nullptr) return nullptr;
    auto* surface = new BitmapSurface;
    surface->width = width;
    surface->height = height;
    surface->bitsPixel = bitsPixel;
    surface->bits = bits;
    return surface;
}

HBITMAP GetStockBitmap() {
    static std::uint8_t pixel = 0;
    static BitmapSurface stock{1, 1, 1, &pixel, nullptr, true};
    return &stock;
}

BOOL DeleteObject(HBITMAP hBitmap) {
    if (hBitmap == nullptr || hBitmap->stock) return FALSE;
    // A bitmap deleted while it is still selected leaves its context holding
    // the stock bitmap rather than freed pixels.
    if (hBitmap->holder != nullptr) *hBitmap->holder = GetStockBitmap();
    std::free(hBitmap->bits);
    delete hBitmap;
    return TRUE;
}
