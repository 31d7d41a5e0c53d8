#pragma once
// A strict reader for the 24-bit BMP files of the art, written for the tests
// on their own terms (it shares nothing with the drawing layer's decoder).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct BmpPixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const BmpPixel&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const BmpPixel& p) {
    return out << "RGB(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ")";
}

struct BmpImage {
    int width = 0;
    int height = 0;
    std::vector<BmpPixel> pixels;  // top row first
    BmpPixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

inline std::uint32_t ReadLe(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | p[i];
    }
    return v;
}

// The picture, or nothing with the reason in *error when the file is not a
// BITMAPFILEHEADER + 40-byte BITMAPINFOHEADER, uncompressed, 24 bits per
// pixel, bottom-up, with rows padded to four bytes and nothing missing.
inline std::optional<BmpImage> ReadBmp24(const unsigned char* data, std::size_t size, std::string* error) {
    auto fail = [&](const char* why) {
        *error = why;
        return std::optional<BmpImage>{};
    };
    if (size < 54 || data[0] != 'B' || data[1] != 'M') return fail("no BMP file header");
    if (ReadLe(data + 2, 4) != size) return fail("file size field differs from the length");
    if (ReadLe(data + 10, 4) != 54) return fail("pixels do not follow the two headers");
    if (ReadLe(data + 14, 4) != 40) return fail("info header is not 40 bytes");
    const auto width = static_cast<std::int32_t>(ReadLe(data + 18, 4));
    const auto height = static_cast<std::int32_t>(ReadLe(data + 22, 4));
    if (width <= 0 || height <= 0) return fail("not a bottom-up bitmap with a positive size");
    if (ReadLe(data + 26, 2) != 1 || ReadLe(data + 28, 2) != 24) return fail("not 1 plane of 24 bits");
    if (ReadLe(data + 30, 4) != 0) return fail("compressed");
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    if (size != 54 + stride * static_cast<std::size_t>(height))
        return fail("pixel rows do not fill the file");
    BmpImage image{width, height, {}};
    image.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = data + 54 + stride * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            image.pixels[static_cast<std::size_t>(y) * width + x] = {row[3 * x + 2], row[3 * x + 1],
                                                                     row[3 * x]};
        }
    }
    return image;
}
