// The keyboard cell's focus frame: where its two looks draw, and that they
// differ and keep inside the cell.

#include <gtest/gtest.h>

#include <algorithm>

#include "display/FocusFrame.h"
#include "platform/draw/Bitmap.h"
#include "platform/draw/DC.h"

namespace {

constexpr COLORREF kGround = RGB(10, 200, 30);

struct Canvas {
    Canvas(int w, int h) {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(w, h, 1, 32, nullptr);
        previous = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, w, h, kGround);
    }
    ~Canvas() { dc.SelectObject(previous); }
    CDC dc;
    CBitmap bitmap;
    HBITMAP previous = nullptr;
};

TEST(FocusFrameTest, AtTwiceTheSizeEachLookIsItsFrameWithEveryPixelDoubled) {
    // A picture painted at twice the size gets the frame of the cell's
    // doubled rectangle, every pixel of the single-size frame as 2 x 2.
    const RECT cell{10, 20, 46, 56};
    for (FocusLook look : {FocusLook::Acts, FocusLook::DoesNothing}) {
        Canvas single(60, 70);
        Canvas doubled(120, 140);
        DrawFocusFrame(&single.dc, cell, look);
        DrawFocusFrame(&doubled.dc, cell, look, 2);
        for (int y = 0; y < 140; ++y)
            for (int x = 0; x < 120; ++x)
                ASSERT_EQ(doubled.dc.GetPixel(x, y), single.dc.GetPixel(x / 2, y / 2))
                    << x << "," << y << (look == FocusLook::Acts ? " solid" : " dashed");
    }
}

TEST(FocusFrameTest, BothLooksOutlineTheCellInsideItAndDifferOnlyInTheBand) {
    const RECT cell{10, 20, 46, 56};  // a 36 x 36 cell
    Canvas acts(60, 70);
    Canvas inert(60, 70);
    DrawFocusFrame(&acts.dc, cell, FocusLook::Acts);
    DrawFocusFrame(&inert.dc, cell, FocusLook::DoesNothing);
    int bandDiffers = 0;
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 60; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const bool inside = x >= cell.left && x < cell.right && y >= cell.top && y < cell.bottom;
            const int depth =
                inside ? std::min({x - cell.left, y - cell.top, cell.right - 1 - x, cell.bottom - 1 - y})
                       : -1;
            const COLORREF a = acts.dc.GetPixel(x, y);
            const COLORREF b = inert.dc.GetPixel(x, y);
            if (!inside || depth >= FOCUS_FRAME_WIDTH) {
                // Outside the cell and inside the frame: untouched.
                ASSERT_EQ(a, kGround);
                ASSERT_EQ(b, kGround);
            } else if (depth == 0 || depth == FOCUS_FRAME_WIDTH - 1) {
                // The dark outlines, on both sides of the band.
                ASSERT_EQ(a, FOCUS_OUTLINE);
                ASSERT_EQ(b, FOCUS_OUTLINE);
            } else {
                // The band: solid, or dashes of band and outline colour.
                ASSERT_EQ(a, FOCUS_BAND);
                ASSERT_TRUE(b == FOCUS_BAND || b == FOCUS_OUTLINE);
                if (b != a) ++bandDiffers;
            }
        }
    // About half the band is gap in the dashed look.
    const int band = 34 * 34 - 30 * 30;  // the pixels of depth 1 and 2
    EXPECT_GT(bandDiffers, band / 3);
    EXPECT_LT(bandDiffers, 2 * band / 3);
}

TEST(FocusFrameTest, ATooSmallOrEmptyCellGetsNoFrame) {
    for (const RECT cell :
         {RECT{0, 0, 0, 0}, RECT{5, 5, 5 + 2 * FOCUS_FRAME_WIDTH - 1, 30}, RECT{8, 8, 2, 2}}) {
        Canvas canvas(40, 40);
        DrawFocusFrame(&canvas.dc, cell, FocusLook::Acts);
        DrawFocusFrame(&canvas.dc, cell, FocusLook::DoesNothing);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) ASSERT_EQ(canvas.dc.GetPixel(x, y), kGround) << x << "," << y;
    }
    DrawFocusFrame(nullptr, RECT{0, 0, 36, 36}, FocusLook::Acts);  // no context: nothing, no fault
}

TEST(FocusFrameTest, AFrameAtThePicturesEdgeIsClippedToIt) {
    Canvas canvas(20, 20);
    DrawFocusFrame(&canvas.dc, RECT{-18, -18, 18, 18}, FocusLook::DoesNothing);
    EXPECT_EQ(canvas.dc.GetPixel(17, 5), FOCUS_OUTLINE);
    EXPECT_EQ(canvas.dc.GetPixel(10, 10), kGround);
}

}  // namespace
