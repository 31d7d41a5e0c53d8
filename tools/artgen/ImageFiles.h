#pragma once
// File encoders for the generated art: Windows BMP (24 bits per pixel) and
// Windows icon files (16 colours).

#include <array>
#include <cstdint>
#include <vector>

#include "tools/artgen/Raster.h"

namespace artgen {

// A BMP file: BITMAPFILEHEADER, a 40-byte BITMAPINFOHEADER, then bottom-up
// rows of blue, green, red bytes, each row padded to a multiple of four bytes.
std::vector<std::uint8_t> EncodeBmp24(const Picture& picture);

// The standard 16-colour palette of the window system's icons.
const std::array<Rgb8, 16>& IconPalette();

// One image of an icon file: palette indices (0..15) and a transparency mask,
// both top row first.
struct IconImage {
    int size = 0;  // width and height
    std::vector<std::uint8_t> indices;
    std::vector<bool> transparent;
};

// An icon file (.ico) with the images in the order given, each stored as a
// 4-bit colour bitmap with the palette above followed by its 1-bit AND mask.
std::vector<std::uint8_t> EncodeIco4(const std::vector<IconImage>& images);

// The bytes of the RGBA picture as a PNG file.
std::vector<std::uint8_t> EncodePng(const RgbaPicture& picture);

}  // namespace artgen
