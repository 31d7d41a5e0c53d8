#pragma once
// Test helpers: the bytes of small BMP files, and a colour canvas to draw on.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/draw/Bitmap.h"
#include "platform/draw/DC.h"
#include "platform/draw/WinTypes.h"

// A 24-bit BMP file of w x h pixels, pixel(x, y) with y = 0 the top row; rows
// are stored bottom-up (or top-down) and padded to four bytes.
inline std::vector<unsigned char> MakeBmp(int w, int h, const std::function<COLORREF(int, int)>& pixel,
                                          bool topDown = false) {
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(w) * 3 + 3) & ~3u;
    const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(h);
    std::vector<unsigned char> out;
    auto u16 = [&](std::uint32_t v) {
        out.push_back(v & 0xFF);
        out.push_back((v >> 8) & 0xFF);
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    out.push_back('B');
    out.push_back('M');
    u32(14 + 40 + pixelBytes);
    u32(0);
    u32(14 + 40);
    u32(40);
    u32(static_cast<std::uint32_t>(w));
    u32(static_cast<std::uint32_t>(topDown ? -h : h));
    u16(1);
    u16(24);
    u32(0);
    u32(pixelBytes);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    for (int stored = 0; stored < h; ++stored) {
        const int y = topDown ? stored : h - 1 - stored;
        for (int x = 0; x < w; ++x) {
            const COLORREF c = pixel(x, y);
            out.push_back(GetBValue(c));
            out.push_back(GetGValue(c));
            out.push_back(GetRValue(c));
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(w) * 3; pad < rowBytes; ++pad) out.push_back(0);
    }
    return out;
}

// A memory context holding a colour bitmap of w x h, every pixel `fill`.
struct Canvas {
    CBitmap bitmap;
    CDC dc;

    Canvas(int w, int h, COLORREF fill = RGB(0, 0, 0)) {
        bitmap.CreateCompatibleBitmap(nullptr, w, h);
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, w, h, fill);
    }
    COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }
};
