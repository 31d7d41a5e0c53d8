// CSpriteBitmap and CBitmapDC: opaque and transparent draws, grid cells,
// background fills.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/BitmapDC.h"
#include "display/SpriteBitmap.h"
#include "platform/draw/BitmapResource.h"
#include "tests/platform/BmpBytes.h"

namespace {

constexpr COLORREF K = RGB(0, 99, 0);
constexpr COLORREF A = RGB(200, 10, 10);
constexpr COLORREF B = RGB(10, 10, 200);
constexpr COLORREF C = RGB(90, 90, 90);

// Loads a sprite from pixels given row by row.
void LoadSprite(CSpriteBitmap& sprite, const std::vector<std::vector<COLORREF>>& rows) {
    const auto bytes = MakeBmp(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()),
                               [&](int x, int y) { return rows[y][x]; });
    const BitmapResource table[] = {{500, bytes.data(), bytes.size()}};
    SetBitmapResourceTable(table, 1);
    ASSERT_TRUE(sprite.LoadFromResource(500));
    SetBitmapResourceTable(nullptr, 0);
}

COLORREF Ground(int x, int y) { return RGB(static_cast<BYTE>(x * 20), static_cast<BYTE>(y * 20), 150); }

// A canvas painted with Ground.
struct GroundCanvas : Canvas {
    GroundCanvas(int w, int h) : Canvas(w, h) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) dc.SetPixel(x, y, Ground(x, y));
        }
    }
};

// Every canvas pixel is the sprite's inside (x0, y0, w, h) unless that pixel is
// `key` (or `keep` says so), and the ground everywhere else.
void ExpectSpriteOnGround(const Canvas& canvas, int cw, int ch, int x0, int y0,
                          const std::vector<std::vector<COLORREF>>& rows, COLORREF key,
                          const std::string& what) {
    const int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
    for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < cw; ++x) {
            const bool inside = x >= x0 && x < x0 + w && y >= y0 && y < y0 + h;
            COLORREF expected = Ground(x, y);
            if (inside && rows[y - y0][x - x0] != key) expected = rows[y - y0][x - x0];
            EXPECT_EQ(canvas.At(x, y), expected) << what << " at " << x << "," << y;
        }
    }
}

const std::vector<std::vector<COLORREF>> SPRITE = {
    {K, A, K, B},
    {A, K, A, A},  // the key colour inside the picture shows the ground too
    {B, B, K, C},
};

TEST(SpriteBitmap, TransparentDrawLeavesKeyPixelsAlone) {
    CSpriteBitmap sprite;
    LoadSprite(sprite, SPRITE);
    sprite.m_transparent = true;
    struct Case {
        const char* name;
        int x, y;
    };
    for (const Case& c : {Case{"inside", 1, 1}, Case{"over the left and top edges", -1, -2},
                          Case{"over the right and bottom edges", 4, 4}}) {
        GroundCanvas canvas(6, 5);
        sprite.Draw(&canvas.dc, c.x, c.y);
        ExpectSpriteOnGround(canvas, 6, 5, c.x, c.y, SPRITE, K, c.name);
    }
}

TEST(SpriteBitmap, KeyColourIsReadFromTheTopLeftPixelAtDrawTime) {
    CSpriteBitmap sprite;
    LoadSprite(sprite, SPRITE);
    sprite.m_transparent = true;
    {
        CBitmapDC dc(nullptr, &sprite);
        dc.SetPixel(0, 0, C);  // C is now the key; K is an ordinary colour
    }
    auto changed = SPRITE;
    changed[0][0] = C;
    GroundCanvas canvas(6, 5);
    sprite.Draw(&canvas.dc, 1, 1);
    ExpectSpriteOnGround(canvas, 6, 5, 1, 1, changed, C, "key C");
}

TEST(SpriteBitmap, OpaqueDrawCopiesEveryPixel) {
    CSpriteBitmap sprite;
    LoadSprite(sprite, SPRITE);
    GroundCanvas canvas(6, 5);
    sprite.Draw(&canvas.dc, 2, 1);
    ExpectSpriteOnGround(canvas, 6, 5, 2, 1, SPRITE, CLR_INVALID, "opaque");
}

TEST(SpriteBitmap, LoadingMeasuresAndResetsTransparency) {
    CSpriteBitmap sprite;
    EXPECT_EQ(sprite.m_width, 0);
    LoadSprite(sprite, SPRITE);
    EXPECT_EQ(sprite.m_width, 4);
    EXPECT_EQ(sprite.m_height, 3);
    EXPECT_FALSE(sprite.m_transparent);
    sprite.m_transparent = true;
    LoadSprite(sprite, {{A, B}});
    EXPECT_EQ(sprite.m_width, 2);
    EXPECT_EQ(sprite.m_height, 1);
    EXPECT_FALSE(sprite.m_transparent);

    // A missing resource leaves nothing, measures 0 x 0 and draws nothing.
    sprite.m_transparent = true;
    static const BitmapResource none[1] = {};
    SetBitmapResourceTable(none, 0);
    EXPECT_FALSE(sprite.LoadFromResource(501));
    EXPECT_EQ(sprite.GetSafeHandle(), nullptr);
    EXPECT_EQ(sprite.m_width, 0);
    EXPECT_EQ(sprite.m_height, 0);
    GroundCanvas canvas(4, 4);
    sprite.Draw(&canvas.dc, 0, 0);
    sprite.DrawOpaque(&canvas.dc, 0, 0);
    sprite.DrawGridCell(&canvas.dc, 0, 0, 2, 2, 0, 0);
    sprite.FillTiled(&canvas.dc, RECT{0, 0, 4, 4});
    ExpectSpriteOnGround(canvas, 4, 4, 0, 0, {{K}}, K, "nothing drawn");
    SetBitmapResourceTable(nullptr, 0);
}

TEST(SpriteBitmap, GridCellSizeTruncates) {
    struct Case {
        int w, h, cols, rows;
        CSize expected;
    };
    const Case cases[] = {
        {160, 32, 10, 1, {16, 32}},
        {128, 256, 1, 2, {128, 128}},
        {7, 5, 2, 2, {3, 2}},
        {7, 5, 0, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        CSpriteBitmap sprite;
        sprite.m_width = c.w;
        sprite.m_height = c.h;
        EXPECT_EQ(sprite.GetGridCellSize(c.cols, c.rows), c.expected) << c.w << "/" << c.cols;
    }
}

// A sheet of three 2 x 2 cells side by side. The transparent cell draw takes
// the key from the copied cell's own top-left pixel, so every cell starts with
// the key colour, as the digit strips do.
const std::vector<std::vector<COLORREF>> SHEET = {
    {K, A, K, B, K, C},
    {A, A, B, K, C, K},
};

TEST(SpriteBitmap, OpaqueGridCellCopiesOneCell) {
    CSpriteBitmap sheet;
    LoadSprite(sheet, SHEET);
    GroundCanvas canvas(6, 5);
    sheet.DrawGridCell(&canvas.dc, 3, 2, 3, 1, 1, 0);
    ExpectSpriteOnGround(canvas, 6, 5, 3, 2, {{K, B}, {B, K}}, CLR_INVALID, "opaque cell 1");
}

TEST(SpriteBitmap, TransparentGridCellShowsOnlyTheCellsOwnPixels) {
    CSpriteBitmap sheet;
    LoadSprite(sheet, SHEET);
    sheet.m_transparent = true;
    struct Case {
        int col;
        std::vector<std::vector<COLORREF>> shown;
    };
    const Case cases[] = {
        {0, {{K, A}, {A, A}}},
        {1, {{K, B}, {B, K}}},
        {2, {{K, C}, {C, K}}},
        {3, {{K, K}, {K, K}}},  // beyond the sheet: nothing
    };
    for (const Case& c : cases) {
        GroundCanvas canvas(8, 4);
        sheet.DrawGridCell(&canvas.dc, 1, 1, 3, 1, c.col, 0);
        // The sheet-sized rectangle beyond the cell keeps the ground too.
        ExpectSpriteOnGround(canvas, 8, 4, 1, 1, c.shown, K, "transparent cell " + std::to_string(c.col));
    }
}

TEST(SpriteBitmap, CellNotStartingWithTheKeyTakesItsOwnCornerAsKey) {
    // Cell 1 starts with A: the key-filled sheet-sized copy is then drawn with
    // A as its key, so the cell's A pixels let the ground through and the rest
    // of the rectangle shows the sheet's key colour.
    CSpriteBitmap sheet;
    LoadSprite(sheet, {{K, B, A, B}, {B, K, K, A}});
    sheet.m_transparent = true;
    GroundCanvas canvas(6, 4);
    sheet.DrawGridCell(&canvas.dc, 1, 1, 2, 1, 1, 0);
    ExpectSpriteOnGround(canvas, 6, 4, 1, 1, {{A, B, K, K}, {K, A, K, K}}, A, "cell 1 keyed by A");
}

TEST(SpriteBitmap, TransparentDrawOntoMonochromeKeepsKeyPixelsAndTakesWhiteAsOne) {
    CSpriteBitmap sprite;
    const COLORREF W = RGB(255, 255, 255);
    LoadSprite(sprite, {{K, W, A, K}});
    sprite.m_transparent = true;
    CBitmap mono;
    mono.CreateBitmap(4, 1, 1, 1, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&mono);
    dc.FillSolidRect(0, 0, 4, 1, W);
    sprite.Draw(&dc, 0, 0);
    // Key pixels keep the white, the white pixel stays white, A becomes black.
    EXPECT_EQ(dc.GetPixel(0, 0), W);
    EXPECT_EQ(dc.GetPixel(1, 0), W);
    EXPECT_EQ(dc.GetPixel(2, 0), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(3, 0), W);
}

TEST(SpriteBitmap, OnePixelBackgroundFillsTheRectangle) {
    CSpriteBitmap background;
    LoadSprite(background, {{A}});
    for (RECT rect : {RECT{1, 1, 4, 3}, RECT{-2, 2, 9, 9}}) {
        GroundCanvas canvas(6, 5);
        background.FillTiled(&canvas.dc, rect);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 6; ++x) {
                const bool inside = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
                EXPECT_EQ(canvas.At(x, y), inside ? A : Ground(x, y)) << x << "," << y;
            }
        }
    }
}

TEST(SpriteBitmap, LargerBackgroundIsTiledFromTheTopLeftAndClipped) {
    const std::vector<std::vector<COLORREF>> tile = {{A, B}, {C, K}, {B, A}};
    CSpriteBitmap background;
    LoadSprite(background, tile);
    // Two and a half columns by two and a third rows; many of each (a fill
    // inside the target is made of doubling copies); one whole tile; and
    // rectangles reaching past the target's edges.
    for (const RECT rect :
         {RECT{1, 2, 6, 9}, RECT{3, 1, 16, 23}, RECT{0, 0, 2, 3}, RECT{-1, 3, 7, 30}, RECT{5, -4, 20, 10}}) {
        SCOPED_TRACE(testing::Message()
                     << rect.left << "," << rect.top << " to " << rect.right << "," << rect.bottom);
        GroundCanvas canvas(16, 24);
        background.FillTiled(&canvas.dc, rect);
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 16; ++x) {
                const bool inside = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
                const COLORREF expected =
                    inside ? tile[(y - rect.top) % 3][(x - rect.left) % 2] : Ground(x, y);
                EXPECT_EQ(canvas.At(x, y), expected) << x << "," << y;
            }
        }
    }
}

TEST(BitmapDC, GivesTheBitmapBackWhenItEnds) {
    CSpriteBitmap sprite;
    LoadSprite(sprite, SPRITE);
    {
        CBitmapDC dc(nullptr, &sprite);
        EXPECT_EQ(dc.GetCurrentBitmap(), sprite.GetSafeHandle());
        EXPECT_EQ(dc.GetPixel(1, 0), A);
        CBitmapDC second(nullptr, &sprite);  // one context at a time
        EXPECT_EQ(second.GetCurrentBitmap(), GetStockBitmap());
    }
    CBitmapDC after(nullptr, &sprite);
    EXPECT_EQ(after.GetCurrentBitmap(), sprite.GetSafeHandle());
    CBitmapDC none(nullptr, nullptr);
    EXPECT_EQ(none.GetCurrentBitmap(), GetStockBitmap());
}

}  // namespace
