// BMP decoding and the resource table.

#include <gtest/gtest.h>

#include "platform/draw/BitmapFile.h"
#include "platform/draw/BitmapResource.h"
#include "platform/draw/DC.h"
#include "platform/draw/Resources.h"
#include "tests/platform/BmpBytes.h"

namespace {

COLORREF Pattern(int x, int y) {
    return RGB(static_cast<BYTE>(10 + x), static_cast<BYTE>(100 + y), static_cast<BYTE>(200 + x + y));
}

// Reads every pixel of a decoded bitmap through a context.
void ExpectPattern(HBITMAP handle, int w, int h) {
    ASSERT_NE(handle, nullptr);
    CBitmap bitmap;
    bitmap.Attach(handle);
    BITMAP header;
    ASSERT_EQ(bitmap.GetObject(&header), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(header.bmWidth, w);
    EXPECT_EQ(header.bmHeight, h);
    EXPECT_EQ(header.bmBitsPixel, 32);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bitmap);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) EXPECT_EQ(dc.GetPixel(x, y), Pattern(x, y)) << x << "," << y;
    }
}

TEST(BitmapFile, DecodesBottomUpRowsWithPadding) {
    // Three pixels a row make nine bytes, padded to twelve.
    const auto bytes = MakeBmp(3, 2, Pattern);
    ExpectPattern(DecodeBitmapFile(bytes.data(), bytes.size()), 3, 2);
}

TEST(BitmapFile, DecodesTopDownRows) {
    const auto bytes = MakeBmp(5, 3, Pattern, true);
    ExpectPattern(DecodeBitmapFile(bytes.data(), bytes.size()), 5, 3);
}

TEST(BitmapFile, RefusesDamagedFiles) {
    const auto good = MakeBmp(3, 2, Pattern);
    struct Case {
        const char* name;
        std::size_t offset;  // byte to overwrite, or SIZE_MAX for none
        unsigned char value;
        std::size_t length;  // bytes handed to the decoder
    };
    const Case cases[] = {
        {"not BM", 0, 'X', good.size()},
        {"16 bits per pixel", 28, 16, good.size()},
        {"compressed", 30, 1, good.size()},
        {"two planes", 26, 2, good.size()},
        {"zero width", 18, 0, good.size()},
        {"header size below 40", 14, 12, good.size()},
        {"pixels cut short", SIZE_MAX, 0, good.size() - 1},
        {"headers cut short", SIZE_MAX, 0, 30},
        {"pixel offset beyond the file", 11, 0x40, good.size()},
        {"width beyond any bitmap", 21, 0x7F, good.size()},
    };
    for (const Case& c : cases) {
        auto bytes = good;
        if (c.offset != SIZE_MAX) bytes[c.offset] = c.value;
        HBITMAP handle = DecodeBitmapFile(bytes.data(), c.length);
        EXPECT_EQ(handle, nullptr) << c.name;
        DeleteObject(handle);
    }
    EXPECT_EQ(DecodeBitmapFile(nullptr, 100), nullptr);
}

TEST(BitmapResources, AreFoundByNumber) {
    const auto first = MakeBmp(3, 2, Pattern);
    const auto second = MakeBmp(1, 1, [](int, int) { return RGB(1, 2, 3); });
    const BitmapResource table[] = {{150, first.data(), first.size()}, {168, second.data(), second.size()}};
    SetBitmapResourceTable(table, 2);
    EXPECT_EQ(FindBitmapResource(150), &table[0]);
    EXPECT_EQ(FindBitmapResource(168), &table[1]);
    EXPECT_EQ(FindBitmapResource(151), nullptr);
    ExpectPattern(LoadBitmap(150), 3, 2);
    EXPECT_EQ(LoadBitmap(151), nullptr);

    // A later table replaces the earlier one.
    SetBitmapResourceTable(table + 1, 1);
    EXPECT_EQ(FindBitmapResource(150), nullptr);
    EXPECT_EQ(FindBitmapResource(168), &table[1]);
    // An empty table holds no bitmap at all.
    SetBitmapResourceTable(table, 0);
    EXPECT_EQ(FindBitmapResource(168), nullptr);
    SetBitmapResourceTable(nullptr, 0);
}

TEST(BitmapResources, AProgramThatInstalledNoResourcesStopsInDebugBuilds) {
    // No test table and no program table: in a debug build the first load
    // stops with a clear message instead of painting a blank board.
    SetBitmapResourceTable(nullptr, 0);
    ASSERT_FALSE(ResourceTableInstalled());
    EXPECT_DEBUG_DEATH(LoadBitmap(150), "never installed");
}

}  // namespace
