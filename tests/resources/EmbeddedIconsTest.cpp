// The main icon's embedded files: a Windows icon file with a 32 x 32 and a
// 16 x 16 image in 16 colours, and PNG images at the desktop sizes.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <string>

#include "resources/EmbeddedResources.h"
#include "tests/resources/BmpReader.h"
#include "tools/common/PngWriter.h"

namespace {

std::uint32_t ReadBe(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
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
            sawEnd = type == "IEND";
            pos += 12 + length;
        }
        EXPECT_TRUE(sawEnd);
        EXPECT_EQ(pos, file.size());
    }
    EXPECT_EQ(FindEmbeddedIconPng(20), nullptr);
}

}  // namespace
