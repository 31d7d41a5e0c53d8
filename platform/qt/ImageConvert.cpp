#include "platform/qt/ImageConvert.h"

#include "platform/BitmapSurface.h"

QImage SurfaceToImage(const BitmapSurface& surface) {
    if (surface.bitsPixel != 32 || surface.width <= 0 || surface.height <= 0) return {};
    QImage image(surface.width, surface.height, QImage::Format_RGB32);
    for (int y = 0; y < surface.height; ++y) {
        const std::uint32_t* in = surface.ColourRow(y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < surface.width; ++x) {
            const std::uint32_t c = in[x];
            // 0x00BBGGRR to 0xFFRRGGBB.
            out[x] = 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
        }
    }
    return image;
}
