/*
 * Turns the bytes of a BMP file into a new colour surface that the caller owns. The headers and
 * the full extent of the pixel data are checked before the surface is created, so the copying loop
 * needs no bounds tests and a refused file leaves nothing to free.
 */
#include "platform/draw/BitmapFile.h"

#include <cstdint>

namespace {

// Joins the bytes lowest first, so the result depends on neither the alignment of p nor the byte
// order of the machine.
std::uint32_t ReadU32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t ReadU16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

constexpr std::size_t FILE_HEADER_SIZE = 14;
constexpr std::uint32_t INFO_HEADER_MIN_SIZE = 40;
constexpr std::uint32_t BI_RGB = 0;
constexpr std::int64_t MAX_SIDE = 32767;

}  // namespace

HBITMAP DecodeBitmapFile(const unsigned char* data, std::size_t size) {
    // 1. File header and the fields of the information header that matter.
    if (data == nullptr || size < FILE_HEADER_SIZE + INFO_HEADER_MIN_SIZE || data[0] != 'B' || data[1] != 'M')
        return nullptr;
    const std::uint32_t pixelOffset = ReadU32(data + 10);
    const unsigned char* info = data + FILE_HEADER_SIZE;
    const std::uint32_t infoSize = ReadU32(info);
    const std::int64_t width = static_cast<std::int32_t>(ReadU32(info + 4));
    // The cast to 32 bits restores the sign; the 64-bit variable then lets even the lowest 32-bit
    // value be negated below without overflow.
    const std::int64_t signedHeight = static_cast<std::int32_t>(ReadU32(info + 8));
    const std::uint16_t planes = ReadU16(info + 12);
    const std::uint16_t bitCount = ReadU16(info + 14);
    const std::uint32_t compression = ReadU32(info + 16);
    if (infoSize < INFO_HEADER_MIN_SIZE || planes != 1 || bitCount != 24 || compression != BI_RGB)
        return nullptr;

    // 2. Sizes: a positive height stores the bottom row first.
    const bool bottomUp = signedHeight > 0;
    const std::int64_t height = bottomUp ? signedHeight : -signedHeight;
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE) return nullptr;
    // Rounds up to a multiple of four: 5 pixels give 15 bytes, and (15 + 3) with the low two bits
    // cleared is 16.
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * 3 + 3) & ~std::uint64_t{3};
    // Pixels may not start inside the headers, and the last row must end within the data. The sums
    // are made in 64 bits so that a large offset cannot wrap round and pass.
    if (static_cast<std::uint64_t>(pixelOffset) < FILE_HEADER_SIZE + static_cast<std::uint64_t>(infoSize) ||
        static_cast<std::uint64_t>(pixelOffset) + rowBytes * static_cast<std::uint64_t>(height) > size)
        return nullptr;

    // 3. Pixels, blue-green-red per pixel.
    HBITMAP surface = CreateBitmapSurface(static_cast<int>(width), static_cast<int>(height), 32);
    if (surface == nullptr) return nullptr;
    for (int y = 0; y < surface->height; ++y) {
        // Surface rows run from the top, so in a bottom-up file of height 3, row 0 is read from
        // stored row 2.
        const int stored = bottomUp ? surface->height - 1 - y : y;
        const unsigned char* in = data + pixelOffset + static_cast<std::size_t>(stored) * rowBytes;
        std::uint32_t* out = surface->ColourRow(y);
        for (int x = 0; x < surface->width; ++x, in += 3) out[x] = RGB(in[2], in[1], in[0]);
    }
    return surface;
}
