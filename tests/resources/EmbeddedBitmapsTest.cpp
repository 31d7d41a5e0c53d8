// Every embedded bitmap: its number, its size and the colours the display
// relies on exactly (key colours of tiles and digit strips, grounds of the
// portraits, the one-pixel backgrounds), at both sizes: each bitmap and the
// same bitmap drawn at twice its size (number + DOUBLE_SIZE_BITMAPS), which
// must keep every one of these rules, measured in its own pixels.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "resources/EmbeddedResources.h"
#include "resources/ResourceIds.h"
#include "tests/resources/BmpReader.h"

namespace {

constexpr BmpPixel kTileGround{0, 99, 0};
constexpr BmpPixel kCyan{0, 255, 255};
constexpr BmpPixel kMagenta{255, 0, 255};
constexpr BmpPixel kGrey{131, 131, 131};
constexpr BmpPixel kGreen{8, 107, 8};
constexpr BmpPixel kWhite{255, 255, 255};

constexpr int kScales[] = {1, 2};

// Bitmap id as drawn at scale 1 or 2.
BmpImage Load(unsigned id, int scale = 1) {
    if (scale == 2) id += DOUBLE_SIZE_BITMAPS;
    for (const BitmapResource& r : EmbeddedBitmaps()) {
        if (r.id == id) {
            std::string error;
            auto image = ReadBmp24(r.data, r.size, &error);
            EXPECT_TRUE(image) << "bitmap " << id << ": " << error;
            return image.value_or(BmpImage{});
        }
    }
    ADD_FAILURE() << "bitmap " << id << " is not embedded";
    return {};
}

TEST(EmbeddedBitmaps, HoldExactlyTheResourceNumbersInAscendingOrder) {
    const unsigned expected[] = {IDB_BLOCKED,
                                 IDB_CELL_BASE,
                                 IDB_P1,
                                 IDB_P1_SELECTED,
                                 IDB_P4_SELECTED,
                                 IDB_P2_SELECTED,
                                 IDB_P3,
                                 IDB_P3_SELECTED,
                                 IDB_P4,
                                 IDB_P2,
                                 IDB_DIGITS_COMPUTER,
                                 IDB_PORTRAIT_COMPUTER,
                                 IDB_PANEL_BG_COMPUTER,
                                 IDB_DIGITS_HUMAN,
                                 IDB_PORTRAIT_HUMAN,
                                 IDB_PANEL_BG_HUMAN,
                                 IDB_BOARD_BG,
                                 IDB_MARK_LANDING,
                                 IDB_MARK_SOURCE};
    const auto table = EmbeddedBitmaps();
    ASSERT_EQ(table.size(), 2 * std::size(expected));
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::size_t n = std::size(expected);
        EXPECT_EQ(table[i].id, i < n ? expected[i] : expected[i - n] + DOUBLE_SIZE_BITMAPS);
        EXPECT_NE(table[i].data, nullptr);
    }
}

struct SizeCase {
    unsigned id;
    int width;
    int height;
};

TEST(EmbeddedBitmaps, AreWellFormed24BitFilesOfTheStatedSizes) {
    const SizeCase cases[] = {
        {150, 36, 36},  {151, 36, 36},   {152, 36, 36}, {153, 36, 36},  {154, 36, 36},
        {155, 36, 36},  {156, 36, 36},   {157, 36, 36}, {158, 36, 36},  {159, 36, 36},
        {161, 160, 32}, {162, 128, 256}, {163, 1, 1},   {165, 160, 32}, {166, 128, 256},
        {167, 1, 1},    {168, 1, 1},     {169, 36, 36}, {170, 36, 36},
    };
    for (const int scale : kScales) {
        for (const SizeCase& c : cases) {
            const BmpImage image = Load(c.id, scale);
            EXPECT_EQ(image.width, c.width * scale) << "bitmap " << c.id << " at " << scale;
            EXPECT_EQ(image.height, c.height * scale) << "bitmap " << c.id << " at " << scale;
        }
    }
}

TEST(EmbeddedBitmaps, OnePixelBackgroundsHaveTheirExactColours) {
    const std::map<unsigned, BmpPixel> colours = {{163, kGrey}, {167, kGreen}, {168, kTileGround}};
    for (const int scale : kScales) {
        for (const auto& [id, colour] : colours) {
            const BmpImage image = Load(id, scale);
            ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(scale * scale));
            for (const BmpPixel& p : image.pixels) EXPECT_EQ(p, colour) << "bitmap " << id << " at " << scale;
        }
    }
}

TEST(EmbeddedBitmaps, EveryTileHasTheGroundColourInItsCornersAndSomethingInItsMiddle) {
    for (const int scale : kScales) {
        const int last = 36 * scale - 1;
        for (unsigned id = 150; id <= 159; ++id) {
            const BmpImage image = Load(id, scale);
            ASSERT_EQ(image.width, 36 * scale);
            for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
                EXPECT_EQ(image.At(x, y), kTileGround)
                    << "tile " << id << "@" << scale << " at " << x << ", " << y;
            }
            EXPECT_NE(image.At(18 * scale, 18 * scale), kTileGround)
                << "tile " << id << "@" << scale << " is empty in the middle";
        }
    }
}

// Pieces are drawn with the ground as key colour: the disc itself must not
// contain that colour, or the board would show through it.
TEST(EmbeddedBitmaps, PieceDiscsHoldNoKeyColouredPixel) {
    for (const int scale : kScales) {
        for (unsigned id : {150u, 152u, 153u, 154u, 155u, 156u, 157u, 158u, 159u}) {
            const BmpImage image = Load(id, scale);
            for (int y = 0; y < 36 * scale; ++y) {
                for (int x = 0; x < 36 * scale; ++x) {
                    if (std::hypot((x + 0.5) / scale - 18, (y + 0.5) / scale - 18) < 13.0) {
                        ASSERT_NE(image.At(x, y), kTileGround)
                            << "tile " << id << "@" << scale << " at " << x << ", " << y;
                    }
                }
            }
        }
    }
}

// The glow of the player 3 selected tile is broken by ground-coloured pixels
// that let the board show through between its rays: key pixels closer to the
// centre than the glow reaches.
TEST(EmbeddedBitmaps, PlayerThreeSelectedGlowHasKeyPixelsInside) {
    for (const int scale : kScales) {
        const BmpImage image = Load(IDB_P3_SELECTED, scale);
        const int size = 36 * scale;
        // distances from the centre in the tile's 36 x 36 units
        auto distance = [scale](int x, int y) {
            return std::hypot((x + 0.5) / scale - 18, (y + 0.5) / scale - 18);
        };
        double glowReach = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (image.At(x, y) != kTileGround) glowReach = std::max(glowReach, distance(x, y));
            }
        }
        int keyInside = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (image.At(x, y) == kTileGround && distance(x, y) < glowReach - 1.0) ++keyInside;
            }
        }
        EXPECT_GT(keyInside, 0) << "at " << scale;
        EXPECT_GT(glowReach, 14.5) << "the glow does not reach beyond the disc at " << scale;
    }
}

// Ten 16 x 32 cells, each a white glyph on the exact key colour, distinct from
// one another, with key-coloured edges so that cut-out digits never touch.
TEST(EmbeddedBitmaps, DigitStripsAreTenSeparateWhiteDigitsOnTheirKeyColour) {
    for (const int scale : kScales) {
        const int w = 16 * scale, h = 32 * scale;
        for (const auto& [id, key] : {std::pair{161u, kCyan}, {165u, kMagenta}}) {
            const BmpImage image = Load(id, scale);
            ASSERT_EQ(image.width, 10 * w);
            ASSERT_EQ(image.height, h);
            EXPECT_EQ(image.At(0, 0), key);
            std::vector<std::vector<bool>> glyphs;
            for (int d = 0; d < 10; ++d) {
                int white = 0;
                std::vector<bool> glyph;
                for (int y = 0; y < h; ++y) {
                    for (int x = 0; x < w; ++x) {
                        const BmpPixel p = image.At(w * d + x, y);
                        if (x == 0 || x == w - 1 || y == 0 || y == h - 1) {
                            EXPECT_EQ(p, key) << "strip " << id << "@" << scale << " digit " << d
                                              << " edge at " << x << ", " << y;
                        }
                        white += p == kWhite;
                        glyph.push_back(p != key);
                    }
                }
                EXPECT_GT(white, 30 * scale * scale)
                    << "strip " << id << "@" << scale << " digit " << d << " has little white";
                for (std::size_t other = 0; other < glyphs.size(); ++other) {
                    EXPECT_NE(glyphs[other], glyph)
                        << "strip " << id << "@" << scale << " digits " << other << " and " << d;
                }
                glyphs.push_back(glyph);
            }
        }
    }
}

// The portrait is shown whole or as its upper half: the corners of both stand
// on the panel's colour.
TEST(EmbeddedBitmaps, PortraitsStandOnTheirPanelColour) {
    for (const int scale : kScales) {
        const int right = 128 * scale - 1, half = 128 * scale, bottom = 256 * scale - 1;
        for (const auto& [id, ground] : {std::pair{162u, kGrey}, {166u, kGreen}}) {
            const BmpImage image = Load(id, scale);
            ASSERT_EQ(image.width, 128 * scale);
            ASSERT_EQ(image.height, 256 * scale);
            // the corners of the whole portrait and of its upper half
            for (const auto& [x, y] : {std::pair{0, 0},
                                       {right, 0},
                                       {0, half - 1},
                                       {right, half - 1},
                                       {0, half},
                                       {right, half},
                                       {0, bottom},
                                       {right, bottom}}) {
                EXPECT_EQ(image.At(x, y), ground)
                    << "portrait " << id << "@" << scale << " at " << x << ", " << y;
            }
            // something is drawn in each half
            EXPECT_NE(image.At(64 * scale, 64 * scale), ground) << "portrait " << id << "@" << scale;
            EXPECT_NE(image.At(64 * scale, 192 * scale), ground) << "portrait " << id << "@" << scale;
        }
    }
}

}  // namespace
