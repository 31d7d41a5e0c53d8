// The main icon's embedded files: a Windows icon file with a 32 x 32 and a
// 16 x 16 image in 16 colours, and PNG images at the desktop sizes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "resources/EmbeddedResources.h"
#include "tests/resources/BmpReader.h"
#include "tests/resources/Inflate.h"
#include "tools/common/PngWriter.h"

namespace {

std::uint32_t ReadBe(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The RGBA bytes of a size x size PNG image from its IDAT data, filters undone.
std::optional<std::vector<std::uint8_t>> DecodePixels(const std::vector<std::uint8_t>& idat, unsigned size) {
    const auto raw = inflate_test::ZlibDecompress(idat);
    const std::size_t stride = std::size_t{size} * 4;
    if (!raw || raw->size() != (stride + 1) * size) return std::nullopt;
    std::vector<std::uint8_t> out(stride * size);
    for (std::size_t y = 0; y < size; ++y) {
        const std::uint8_t filter = (*raw)[y * (stride + 1)];
        for (std::size_t x = 0; x < stride; ++x) {
            const int a = x >= 4 ? out[y * stride + x - 4] : 0;
            const int b = y > 0 ? out[(y - 1) * stride + x] : 0;
            const int c = x >= 4 && y > 0 ? out[(y - 1) * stride + x - 4] : 0;
            int predictor = 0;
            switch (filter) {
                case 0:
                    break;
                case 1:
                    predictor = a;
                    break;
                case 2:
                    predictor = b;
                    break;
                case 3:
                    predictor = (a + b) / 2;
                    break;
                case 4: {
                    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                    predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                    break;
                }
                default:
                    return std::nullopt;
            }
            out[y * stride + x] = static_cast<std::uint8_t>((*raw)[y * (stride + 1) + 1 + x] + predictor);
        }
    }
    return out;
}

// True when bit (x, y) of a bottom-up 1-bit mask of the given size is set.
bool MaskBit(const unsigned char* mask, int size, int x, int y) {
    const int stride = (size + 31) / 32 * 4;
    return (mask[(size - 1 - y) * stride + x / 8] >> (7 - x % 8)) & 1;
}

TEST(EmbeddedIcons, IconFileHoldsA32AndA16PixelImageIn16Colours) {
    const EmbeddedIcon& ico = EmbeddedIconFile();
    const unsigned char* d = ico.data;
    ASSERT_GE(ico.size, 6u + 2 * 16);
    EXPECT_EQ(ReadLe(d, 2), 0u);
    EXPECT_EQ(ReadLe(d + 2, 2), 1u) << "not an icon file";
    ASSERT_EQ(ReadLe(d + 4, 2), 2u) << "image count";
    const int sizes[2] = {32, 16};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(sizes[i]);
        const unsigned char* entry = d + 6 + 16 * i;
        const int s = sizes[i];
        EXPECT_EQ(entry[0], s);
        EXPECT_EQ(entry[1], s);
        EXPECT_EQ(entry[2], 16) << "colour count";
        EXPECT_EQ(ReadLe(entry + 4, 2), 1u) << "planes";
        EXPECT_EQ(ReadLe(entry + 6, 2), 4u) << "bits per pixel";
        const std::uint32_t bytes = ReadLe(entry + 8, 4);
        const std::uint32_t offset = ReadLe(entry + 12, 4);
        ASSERT_LE(std::size_t{offset} + bytes, ico.size);

        // BITMAPINFOHEADER of twice the height (colour and mask), 16 palette
        // entries, 4-bit rows, then the 1-bit mask rows.
        const unsigned char* image = d + offset;
        EXPECT_EQ(ReadLe(image, 4), 40u);
        EXPECT_EQ(ReadLe(image + 4, 4), std::uint32_t(s));
        EXPECT_EQ(ReadLe(image + 8, 4), std::uint32_t(2 * s));
        EXPECT_EQ(ReadLe(image + 12, 2), 1u);
        EXPECT_EQ(ReadLe(image + 14, 2), 4u);
        const int colourStride = (s * 4 + 31) / 32 * 4;
        const int maskStride = (s + 31) / 32 * 4;
        ASSERT_EQ(bytes, std::uint32_t(40 + 16 * 4 + (colourStride + maskStride) * s));
        const unsigned char* mask = image + 40 + 64 + colourStride * s;
        // transparent in the corner, opaque in the middle
        EXPECT_TRUE(MaskBit(mask, s, 0, 0));
        EXPECT_FALSE(MaskBit(mask, s, s / 2, s / 2));
        // the picture uses more than a couple of the colours
        std::set<int> used;
        for (int y = 0; y < s; ++y) {
            for (int x = 0; x < s; ++x) {
                if (!MaskBit(mask, s, x, y)) {
                    const unsigned char b = image[104 + (s - 1 - y) * colourStride + x / 2];
                    used.insert(x % 2 == 0 ? b >> 4 : b & 15);
                }
            }
        }
        EXPECT_GE(used.size(), 4u);
    }
}

TEST(EmbeddedIcons, PngImagesComeAtTheDesktopSizesAndAreSoundFiles) {
    const unsigned expected[] = {16, 22, 24, 32, 48, 64, 128, 256};
    const auto pngs = EmbeddedIconPngs();
    ASSERT_EQ(pngs.size(), std::size(expected));
    for (std::size_t i = 0; i < pngs.size(); ++i) {
        SCOPED_TRACE(expected[i]);
        EXPECT_EQ(pngs[i].pixels, expected[i]);
        EXPECT_EQ(FindEmbeddedIconPng(expected[i]), &pngs[i]);
        const std::span<const unsigned char> file(pngs[i].data, pngs[i].size);
        const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        ASSERT_GT(file.size(), 8u + 25u);
        ASSERT_TRUE(std::equal(signature, signature + 8, file.begin()));
        // walk the chunks: each CRC must match; IHDR says RGBA at the size
        std::size_t pos = 8;
        bool sawEnd = false;
        std::vector<std::uint8_t> compressed;
        while (pos + 12 <= file.size()) {
            const std::uint32_t length = ReadBe(&file[pos]);
            ASSERT_LE(pos + 12 + length, file.size());
            const auto typeAndData = file.subspan(pos + 4, 4 + length);
            EXPECT_EQ(ReadBe(&file[pos + 8 + length]), Crc32(typeAndData));
            const std::string type(typeAndData.begin(), typeAndData.begin() + 4);
            if (type == "IHDR") {
                EXPECT_EQ(ReadBe(&file[pos + 8]), expected[i]);
                EXPECT_EQ(ReadBe(&file[pos + 12]), expected[i]);
                EXPECT_EQ(file[pos + 16], 8) << "bit depth";
                EXPECT_EQ(file[pos + 17], 6) << "colour type RGBA";
            }
            if (type == "IDAT") {
                compressed.insert(compressed.end(), typeAndData.begin() + 4, typeAndData.end());
            }
            sawEnd = type == "IEND";
            pos += 12 + length;
        }
        EXPECT_TRUE(sawEnd);
        EXPECT_EQ(pos, file.size());

        // the pixels: transparent in the rounded corner, opaque in the middle,
        // the red piece at the upper left and the blue one at the lower right
        const auto rgba = DecodePixels(compressed, expected[i]);
        ASSERT_TRUE(rgba) << "the image data does not decompress";
        const unsigned s = expected[i];
        auto px = [&](double fx, double fy) {
            const std::size_t at =
                (static_cast<std::size_t>(fy * s) * s + static_cast<std::size_t>(fx * s)) * 4;
            return std::vector<int>{(*rgba)[at], (*rgba)[at + 1], (*rgba)[at + 2], (*rgba)[at + 3]};
        };
        EXPECT_LT(px(0, 0)[3], 16);  // the rounded corner leaves at most a trace in the corner pixel
        EXPECT_EQ(px(0.5, 0.5)[3], 255);
        const auto red = px(0.3, 0.33), blue = px(0.72, 0.74);
        EXPECT_GT(red[0], red[2] + 60);
        EXPECT_GT(blue[2], blue[0] + 60);
    }
    EXPECT_EQ(FindEmbeddedIconPng(20), nullptr);
}

}  // namespace
