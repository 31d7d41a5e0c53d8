#include "platform/qt/ImageConvert.h"

#include <cstddef>
#include <cstdint>

namespace {

// 0x00BBGGRR to 0xFFRRGGBB: green stays, red and blue change places, and
// the top byte becomes opaque. Plain shifts and masks, so the compiler turns
// the row loop into vector code.
void ConvertRow(std::uint32_t* __restrict out, const std::uint32_t* __restrict in, int n) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t p = in[i];
        out[i] = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
    }
}

}  // namespace

QImage ImageFromSurface(const BitmapSurface* surface) {
    if (surface == nullptr || surface->bitsPixel != 32 || surface->bits == nullptr) return QImage();
    QImage image(surface->width, surface->height, QImage::Format_RGB32);
    if (image.isNull()) return image;
    for (int y = 0; y < surface->height; ++y)
        ConvertRow(reinterpret_cast<std::uint32_t*>(image.scanLine(y)), surface->ColourRow(y),
                   surface->width);
    return image;
}
