#include "platform/qt/ImageConvert.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// 0x00BBGGRR to 0xFFRRGGBB: green stays, red and blue change places, and
// the top byte becomes opaque. Plain shifts and masks, so the compiler turns
// the row loop into vector code; on x86-64 a second, AVX2 build of it is
// chosen at load time where the processor has it (twice the pixels a step,
// which makes the conversion as fast as a plain copy).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(KELPWICK_NO_TARGET_CLONES)
__attribute__((target_clones("avx2", "default")))
#endif
void ConvertRow(std::uint32_t* __restrict out, const std::uint32_t* __restrict in, int n) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t p = in[i];
        out[i] = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
    }
}

}  // namespace

bool CopySurfaceToImage(const BitmapSurface* surface, QImage& image) {
    if (surface == nullptr || surface->bitsPixel != 32 || surface->bits == nullptr) {
        image = QImage();
        return false;
    }
    if (image.width() != surface->width || image.height() != surface->height ||
        image.format() != QImage::Format_RGB32)
        image = QImage(surface->width, surface->height, QImage::Format_RGB32);
    if (image.isNull()) return false;
    // scanLine() detaches an image that shares its pixels, so a copy handed
    // out earlier keeps the picture it was given.
    for (int y = 0; y < surface->height; ++y)
        ConvertRow(reinterpret_cast<std::uint32_t*>(image.scanLine(y)), surface->ColourRow(y),
                   surface->width);
    return true;
}

bool CopySurfaceAreaToImage(const BitmapSurface* surface, QImage& image, std::span<const RECT> area,
                            bool* whole) {
    if (whole != nullptr) *whole = false;
    if (surface == nullptr || surface->bitsPixel != 32 || surface->bits == nullptr || image.isNull() ||
        image.width() != surface->width || image.height() != surface->height ||
        image.format() != QImage::Format_RGB32) {
        if (whole != nullptr) *whole = true;
        return CopySurfaceToImage(surface, image);
    }
    for (const RECT& r : area) {
        const int left = std::max<int>(r.left, 0);
        const int top = std::max<int>(r.top, 0);
        const int right = std::min<int>(r.right, surface->width);
        const int bottom = std::min<int>(r.bottom, surface->height);
        if (right <= left || bottom <= top) continue;
        for (int y = top; y < bottom; ++y)
            ConvertRow(reinterpret_cast<std::uint32_t*>(image.scanLine(y)) + left,
                       surface->ColourRow(y) + left, right - left);
    }
    return true;
}

QImage ImageFromSurface(const BitmapSurface* surface) {
    QImage image;
    CopySurfaceToImage(surface, image);
    return image;
}
