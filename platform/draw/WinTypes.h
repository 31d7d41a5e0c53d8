#pragma once
// The window-system value types that the display and window code use: the
// integer names, colours as 0x00BBGGRR with RGB(), rectangles, points, sizes.

#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = unsigned int;
using BOOL = int;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// --- colours ------------------------------------------------------------------
// A colour is 0x00BBGGRR: red in the low byte. The top byte is always 0 in a
// pixel; CLR_INVALID (all ones) is the answer for "no pixel there".
using COLORREF = DWORD;
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

// --- geometry -----------------------------------------------------------------
// A rectangle covers left <= x < right, top <= y < bottom.
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;

    bool operator==(const RECT&) const = default;
};

class CPoint {
public:
    constexpr CPoint() = default;
    constexpr CPoint(int initX, int initY) : x(initX), y(initY) {}
    bool operator==(const CPoint&) const = default;

    int x = 0;
    int y = 0;
};

class CSize {
public:
    constexpr CSize() = default;
    constexpr CSize(int initCX, int initCY) : cx(initCX), cy(initCY) {}
    bool operator==(const CSize&) const = default;

    int cx = 0;
    int cy = 0;
};
