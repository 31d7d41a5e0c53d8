// BitBlt: the four raster operations, format conversion and clipping.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/draw/Bitmap.h"
#include "platform/draw/DC.h"
#include "tests/platform/BmpBytes.h"

namespace {

constexpr COLORREF A = RGB(0xF0, 0x0F, 0x55);
constexpr COLORREF B = RGB(0x3C, 0xFF, 0x0A);
constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF BLACK = RGB(0, 0, 0);

// A monochrome bitmap from a string of '0' and '1', one row.
struct MonoRow {
    CBitmap bitmap;
    CDC dc;
    explicit MonoRow(const char* bits) {
        const int n = static_cast<int>(std::strlen(bits));
        bitmap.CreateBitmap(n, 1, 1, 1, nullptr);
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bitmap);
        for (int x = 0; x < n; ++x) dc.SetPixel(x, 0, bits[x] == '1' ? WHITE : BLACK);
    }
    std::string Bits(int n) const {
        std::string s;
        for (int x = 0; x < n; ++x) s += dc.GetPixel(x, 0) == WHITE ? '1' : '0';
        return s;
    }
};

TEST(RasterOps, ColourToColourPerPixel) {
    struct Case {
        DWORD rop;
        COLORREF expected;
    };
    const Case cases[] = {
        {SRCCOPY, B},
        {SRCAND, A & B},
        {SRCINVERT, A ^ B},
        {DSTANDNOTSRC, A & ~B & 0xFFFFFF},
    };
    for (const Case& c : cases) {
        Canvas dst(2, 1, A);
        Canvas src(2, 1, B);
        EXPECT_TRUE(dst.dc.BitBlt(0, 0, 2, 1, &src.dc, 0, 0, c.rop));
        EXPECT_EQ(dst.At(0, 0), c.expected) << std::hex << c.rop;
        EXPECT_EQ(dst.At(1, 0), c.expected) << std::hex << c.rop;
    }
}

TEST(RasterOps, MonochromeToMonochromePerPixel) {
    // Destination 0011 against source 0101 covers all four pairs.
    struct Case {
        DWORD rop;
        const char* expected;
    };
    const Case cases[] = {{SRCCOPY, "0101"}, {SRCAND, "0001"}, {SRCINVERT, "0110"}, {DSTANDNOTSRC, "0010"}};
    for (const Case& c : cases) {
        MonoRow dst("0011");
        MonoRow src("0101");
        dst.dc.BitBlt(0, 0, 4, 1, &src.dc, 0, 0, c.rop);
        EXPECT_EQ(dst.Bits(4), c.expected) << std::hex << c.rop;
    }
}

TEST(RasterOps, ColourToMonochromeMarksTheSourceBackgroundColour) {
    Canvas src(4, 1, A);
    src.dc.SetPixel(1, 0, B);
    src.dc.SetPixel(3, 0, B);
    MonoRow mask("1010");
    src.dc.SetBkColor(B);
    mask.dc.BitBlt(0, 0, 4, 1, &src.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(mask.Bits(4), "0101");
    // The match is exact: a colour one step away is not the background.
    src.dc.SetPixel(3, 0, B + 1);
    mask.dc.BitBlt(0, 0, 4, 1, &src.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(mask.Bits(4), "0100");
    // The destination's own background colour plays no part.
    mask.dc.SetBkColor(A);
    mask.dc.BitBlt(0, 0, 4, 1, &src.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(mask.Bits(4), "0100");
}

TEST(RasterOps, MonochromeToColourUsesTheDestinationColours) {
    MonoRow src("01");
    struct Case {
        DWORD rop;
        COLORREF zero;  // what a 0 bit leaves on A
        COLORREF one;   // what a 1 bit leaves on A
    };
    // Default colours: 0 is black (text colour), 1 white (background colour).
    const Case defaults[] = {
        {SRCCOPY, BLACK, WHITE},
        {SRCAND, BLACK, A},
        {SRCINVERT, A, A ^ 0xFFFFFF},
        {DSTANDNOTSRC, A, BLACK},
    };
    for (const Case& c : defaults) {
        Canvas dst(2, 1, A);
        dst.dc.BitBlt(0, 0, 2, 1, &src.dc, 0, 0, c.rop);
        EXPECT_EQ(dst.At(0, 0), c.zero) << std::hex << c.rop;
        EXPECT_EQ(dst.At(1, 0), c.one) << std::hex << c.rop;
    }
    Canvas dst(2, 1, A);
    dst.dc.SetTextColor(RGB(1, 2, 3));
    dst.dc.SetBkColor(RGB(4, 5, 6));
    src.dc.SetBkColor(RGB(7, 8, 9));  // the source's colours do not count
    dst.dc.BitBlt(0, 0, 2, 1, &src.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(dst.At(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(dst.At(1, 0), RGB(4, 5, 6));
}

TEST(RasterOps, ClipsToBothBitmaps) {
    // Source 4 x 4 with pixel (x, y) = RGB(x, y, 7); destination 5 x 5 of A.
    Canvas src(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) src.dc.SetPixel(x, y, RGB(x, y, 7));
    }
    struct Case {
        const char* name;
        int x, y, w, h, sx, sy;
    };
    const Case cases[] = {
        {"inside", 1, 1, 2, 2, 1, 1},
        {"destination left of and above the bitmap", -2, -1, 4, 4, 0, 0},
        {"destination past the right and bottom", 3, 2, 4, 4, 0, 0},
        {"source starts before the bitmap", 1, 1, 4, 4, -2, -1},
        {"source past the right and bottom", 0, 0, 5, 5, 2, 3},
        {"nothing overlaps", 6, 0, 2, 2, 0, 0},
    };
    for (const Case& c : cases) {
        Canvas dst(5, 5, A);
        EXPECT_TRUE(dst.dc.BitBlt(c.x, c.y, c.w, c.h, &src.dc, c.sx, c.sy, SRCCOPY)) << c.name;
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 5; ++x) {
                const int sx = c.sx + (x - c.x);
                const int sy = c.sy + (y - c.y);
                const bool inArea = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
                const bool inSource = sx >= 0 && sx < 4 && sy >= 0 && sy < 4;
                const COLORREF expected = inArea && inSource ? RGB(sx, sy, 7) : A;
                EXPECT_EQ(dst.At(x, y), expected) << c.name << " at " << x << "," << y;
            }
        }
    }
}

TEST(RasterOps, CopyWithinOneBitmapReadsThePixelsAsTheyWereBefore) {
    // Overlapping each way, and apart: side by side, one above the other,
    // touching, whole rows; every pixel of the area takes the source's pixel
    // as it was before the copy, every other keeps its own.
    struct Case {
        int x, y, w, h, sx, sy;
    };
    const Case cases[] = {{1, 0, 5, 3, 0, 0}, {0, 0, 5, 3, 1, 0}, {0, 1, 6, 3, 0, 0}, {1, 0, 4, 3, 0, 1},
                          {3, 0, 3, 2, 0, 0}, {0, 2, 3, 2, 3, 0}, {0, 2, 6, 2, 0, 0}, {2, 2, 2, 2, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " from " << c.sx << "," << c.sy << " to "
                                        << c.x << "," << c.y);
        Canvas canvas(6, 4);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) canvas.dc.SetPixel(x, y, RGB(x, y, 9));
        }
        canvas.dc.BitBlt(c.x, c.y, c.w, c.h, &canvas.dc, c.sx, c.sy, SRCCOPY);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) {
                const bool inArea = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
                const COLORREF expected = inArea ? RGB(c.sx + x - c.x, c.sy + y - c.y, 9) : RGB(x, y, 9);
                EXPECT_EQ(canvas.At(x, y), expected) << x << "," << y;
            }
        }
    }
}

TEST(RasterOps, ColourToMonochromeWithEveryOperation) {
    // The colour source turns into 0101 (1 where it holds its background
    // colour), then meets the destination 0011 as two monochrome rows would.
    struct Case {
        DWORD rop;
        const char* expected;
    };
    const Case cases[] = {{SRCCOPY, "0101"}, {SRCAND, "0001"}, {SRCINVERT, "0110"}, {DSTANDNOTSRC, "0010"}};
    for (const Case& c : cases) {
        Canvas src(4, 1, A);
        src.dc.SetPixel(1, 0, B);
        src.dc.SetPixel(3, 0, B);
        src.dc.SetBkColor(B);
        MonoRow dst("0011");
        dst.dc.BitBlt(0, 0, 4, 1, &src.dc, 0, 0, c.rop);
        EXPECT_EQ(dst.Bits(4), c.expected) << std::hex << c.rop;
    }
}

TEST(RasterOps, ContextColoursKeepOnlyTheirLowThreeBytes) {
    Canvas src(2, 1, A);
    src.dc.SetPixel(1, 0, B);
    // The top byte of a colour reference is dropped, so B with it set still
    // names the pixels of colour B.
    src.dc.SetBkColor(0xFF000000 | B);
    EXPECT_EQ(src.dc.SetBkColor(0x7F000000 | B), B);
    MonoRow mask("00");
    mask.dc.BitBlt(0, 0, 2, 1, &src.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(mask.Bits(2), "01");
    // Monochrome into colour paints the destination's colours without it.
    Canvas dst(2, 1, A);
    dst.dc.SetTextColor(0xAB000000 | RGB(1, 2, 3));
    dst.dc.SetBkColor(0xCD000000 | RGB(4, 5, 6));
    dst.dc.BitBlt(0, 0, 2, 1, &mask.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(dst.At(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(dst.At(1, 0), RGB(4, 5, 6));
}

TEST(RasterOps, MonochromeIsWhiteFromABrightnessSumOf384) {
    struct Case {
        COLORREF colour;
        COLORREF expected;
    };
    const Case cases[] = {{RGB(128, 128, 128), WHITE}, {RGB(128, 128, 127), BLACK}, {RGB(255, 129, 0), WHITE},
                          {RGB(0, 255, 128), BLACK},   {RGB(255, 255, 255), WHITE}, {RGB(0, 0, 0), BLACK}};
    for (const Case& c : cases) {
        MonoRow byPixel("0");
        EXPECT_EQ(byPixel.dc.SetPixel(0, 0, c.colour), c.expected) << std::hex << c.colour;
        MonoRow byFill("0");
        byFill.dc.FillSolidRect(0, 0, 1, 1, c.colour);
        EXPECT_EQ(byFill.dc.GetPixel(0, 0), c.expected) << std::hex << c.colour;
    }
}

// A bitmap whose pixel (x, y) is RGB(x, y, tag), or for monochrome the bit
// (x + y + tag) % 2.
struct Numbered {
    CBitmap bitmap;
    CDC dc;
    Numbered(int w, int h, int bitsPixel, int tag) {
        if (bitsPixel == 1)
            bitmap.CreateBitmap(w, h, 1, 1, nullptr);
        else
            bitmap.CreateCompatibleBitmap(nullptr, w, h);
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bitmap);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) dc.SetPixel(x, y, Expected(x, y, bitsPixel, tag));
    }
    static COLORREF Expected(int x, int y, int bitsPixel, int tag) {
        if (bitsPixel == 1) return (x + y + tag) % 2 ? WHITE : BLACK;
        return RGB(x, y, tag);
    }
};

TEST(RasterOps, MultiRowBlitsWhoseWidthMatchesOneBitmapOnlyKeepTheirRows) {
    // Full rows from x = 0, clipped to the narrower bitmap: the rows lie end to
    // end in that bitmap only, so each must be read and written on its own.
    struct Case {
        const char* name;
        int dstWidth, srcWidth;
    };
    const Case cases[] = {{"as wide as the destination", 4, 6}, {"as wide as the source", 6, 4}};
    for (int bitsPixel : {32, 1}) {
        for (const Case& c : cases) {
            Numbered dst(c.dstWidth, 3, bitsPixel, 0);
            Numbered src(c.srcWidth, 3, bitsPixel, 1);
            EXPECT_TRUE(dst.dc.BitBlt(0, 0, 10, 3, &src.dc, 0, 0, SRCCOPY));
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < c.dstWidth; ++x)
                    EXPECT_EQ(dst.dc.GetPixel(x, y), Numbered::Expected(x, y, bitsPixel, x < 4 ? 1 : 0))
                        << c.name << ", " << bitsPixel << " bits, at " << x << "," << y;
        }
    }
}

TEST(RasterOps, OverlappingBlitsWithinOneBitmapReadThePixelsAsTheyWere) {
    // SRCINVERT onto the same bitmap one row lower (and one row higher): every
    // destination pixel is combined with the source pixel from before the blit,
    // never with one the blit has already changed.
    for (int bitsPixel : {32, 1}) {
        for (int shift : {1, -1}) {
            Numbered canvas(3, 4, bitsPixel, 0);
            const int y = shift > 0 ? 1 : 0, sy = shift > 0 ? 0 : 1;
            EXPECT_TRUE(canvas.dc.BitBlt(0, y, 3, 3, &canvas.dc, 0, sy, SRCINVERT));
            for (int row = 0; row < 4; ++row) {
                for (int x = 0; x < 3; ++x) {
                    COLORREF expected = Numbered::Expected(x, row, bitsPixel, 0);
                    const int from = row - y + sy;
                    if (row >= y && row < y + 3) {
                        const COLORREF source = Numbered::Expected(x, from, bitsPixel, 0);
                        expected = bitsPixel == 1 ? ((expected == WHITE) != (source == WHITE) ? WHITE : BLACK)
                                                  : expected ^ source;
                    }
                    EXPECT_EQ(canvas.dc.GetPixel(x, row), expected)
                        << bitsPixel << " bits, shift " << shift << ", at " << x << "," << row;
                }
            }
        }
    }
}

TEST(RasterOps, UnknownOperationOrMissingSourceDrawsNothing) {
    Canvas dst(2, 2, A);
    Canvas src(2, 2, B);
    EXPECT_FALSE(dst.dc.BitBlt(0, 0, 2, 2, &src.dc, 0, 0, 0x00EE0086));  // SRCPAINT is not supported
    EXPECT_FALSE(dst.dc.BitBlt(0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
    CDC empty;  // never created
    EXPECT_FALSE(dst.dc.BitBlt(0, 0, 2, 2, &empty, 0, 0, SRCCOPY));
    EXPECT_EQ(dst.At(0, 0), A);
    EXPECT_EQ(dst.At(1, 1), A);
}

TEST(TransparentBlt, KeyPixelsKeepTheDestinationClippedLikeBitBlt) {
    // Source A K B over destination B B B B, at each offset across the edges.
    struct Case {
        int x, srcX, w;
        const char* expected;  // 'a', 'b' per destination pixel
    };
    const Case cases[] = {
        {0, 0, 3, "abbb"}, {1, 0, 3, "babb"}, {-1, 0, 3, "bbbb"}, {2, 0, 9, "bbab"}, {0, 1, 2, "bbbb"},
    };
    for (const Case& c : cases) {
        Canvas dst(4, 1, B);
        Canvas src(3, 1, A);
        src.dc.SetPixel(1, 0, WHITE);
        src.dc.SetPixel(2, 0, B);
        EXPECT_TRUE(dst.dc.TransparentBlt(c.x, 0, c.w, 1, &src.dc, c.srcX, 0, WHITE));
        std::string got;
        for (int x = 0; x < 4; ++x) got += dst.At(x, 0) == A ? 'a' : dst.At(x, 0) == B ? 'b' : '?';
        EXPECT_EQ(got, c.expected) << c.x << " from " << c.srcX;
    }
}

TEST(TransparentBlt, OverlapWithinOneBitmapReadsThePixelsBefore) {
    Canvas canvas(4, 1, A);
    canvas.dc.SetPixel(1, 0, B);
    canvas.dc.SetPixel(2, 0, WHITE);
    // Copy pixels 0..2 one to the right, white as the key.
    EXPECT_TRUE(canvas.dc.TransparentBlt(1, 0, 3, 1, &canvas.dc, 0, 0, WHITE));
    EXPECT_EQ(canvas.At(0, 0), A);
    EXPECT_EQ(canvas.At(1, 0), A);
    EXPECT_EQ(canvas.At(2, 0), B);
    EXPECT_EQ(canvas.At(3, 0), A);  // under the white key pixel: kept
}

TEST(TransparentBlt, OnlyColourOntoColour) {
    Canvas colour(2, 1, A);
    MonoRow mono("10");
    EXPECT_FALSE(colour.dc.TransparentBlt(0, 0, 2, 1, &mono.dc, 0, 0, WHITE));
    EXPECT_FALSE(mono.dc.TransparentBlt(0, 0, 2, 1, &colour.dc, 0, 0, WHITE));
    EXPECT_FALSE(colour.dc.TransparentBlt(0, 0, 2, 1, nullptr, 0, 0, WHITE));
    EXPECT_EQ(colour.At(0, 0), A);
    EXPECT_EQ(mono.Bits(2), "10");
}

}  // namespace
