// The PNG writer of tools/common that made the icon images: its deflate
// stream must decode to the input for any data, its checksums must be the
// standard ones, and bad sizes give no file.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/resources/Inflate.h"
#include "tools/common/PngWriter.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(PngWriter, ChecksumsMatchTheirStandardValues) {
    EXPECT_EQ(Crc32(Bytes("123456789")), 0xCBF43926u);
    EXPECT_EQ(Adler32(Bytes("Wikipedia")), 0x11E60398u);
    EXPECT_EQ(Crc32({}), 0u);
    EXPECT_EQ(Adler32({}), 1u);
}

TEST(PngWriter, DeflateStreamsDecodeToTheirInput) {
    std::mt19937 random(7);
    std::vector<std::vector<std::uint8_t>> inputs = {{}, {42}, Bytes("abcabcabcabcabcabcabc")};
    inputs.emplace_back(100000, 0);  // long runs: matches of the longest length
    std::vector<std::uint8_t> noise(70000);
    for (auto& b : noise) b = static_cast<std::uint8_t>(random());
    inputs.push_back(noise);  // nothing to match: every literal, 8- and 9-bit codes
    std::vector<std::uint8_t> far;
    for (int i = 0; i < 3; ++i) far.insert(far.end(), noise.begin(), noise.begin() + 20000);
    inputs.push_back(far);  // repeats 20000 bytes back: the largest distance codes
    std::vector<std::uint8_t> mixed;
    for (int i = 0; i < 50000; ++i)
        mixed.push_back(static_cast<std::uint8_t>((i % 7 == 0) ? random() : i % 13));
    inputs.push_back(mixed);
    for (const auto& input : inputs) {
        const auto decoded = inflate_test::ZlibDecompress(ZlibCompress(input));
        ASSERT_TRUE(decoded) << "input of " << input.size() << " bytes";
        EXPECT_TRUE(*decoded == input) << "input of " << input.size() << " bytes";
    }
    EXPECT_LT(ZlibCompress(std::vector<std::uint8_t>(100000, 0)).size(), 1000u);
}

TEST(PngWriter, RefusesSizesThatDoNotMatchThePixels) {
    const std::vector<std::uint8_t> pixels(2 * 3 * 4, 200);
    EXPECT_FALSE(EncodePngRgba(2, 3, pixels).empty());
    EXPECT_TRUE(EncodePngRgba(3, 3, pixels).empty());
    EXPECT_TRUE(EncodePngRgba(0, 0, {}).empty());
    EXPECT_TRUE(EncodePngRgba(-2, -3, pixels).empty());
}

}  // namespace
