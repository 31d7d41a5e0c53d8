#pragma once
// CDC: a device context that draws into the bitmap selected into it.

#include "platform/draw/BitmapSurface.h"
#include "platform/draw/WinTypes.h"

class CBitmap;

// --- raster operations understood by CDC::BitBlt ------------------------------
inline constexpr DWORD SRCCOPY = 0x00CC0020;       // D = S
inline constexpr DWORD SRCAND = 0x008800C6;        // D = D AND S
inline constexpr DWORD SRCINVERT = 0x00660046;     // D = D XOR S
inline constexpr DWORD DSTANDNOTSRC = 0x00220326;  // D = D AND NOT S

class CDC {
public:
    CDC() = default;
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // --- lifetime -----------------------------------------------------------------
    // Makes this a memory context (replacing one made before) that holds the
    // stock 1 x 1 monochrome bitmap. pDC, the context to be compatible with, may
    // be nullptr for the screen; every context of this layer is compatible with
    // every other.
    BOOL CreateCompatibleDC(CDC* pDC);
    // Releases the context; the selected bitmap becomes free to select elsewhere.
    BOOL DeleteDC();

    // --- bitmap -------------------------------------------------------------------
    // Selects the bitmap and returns the one selected before, or nullptr (and
    // nothing changed) when this context was not created, the handle is null, or
    // the bitmap is selected into another context.
    HBITMAP SelectObject(HBITMAP hBitmap);
    HBITMAP SelectObject(CBitmap* pBitmap);
    HBITMAP GetCurrentBitmap() const { return m_surface; }

    // --- colours used by format conversion ---------------------------------------
    // The background colour (white at first) picks the source pixels that turn
    // into 1 when this context is the colour source of a blit to monochrome, and
    // is what a monochrome 1 becomes when this context is a colour destination;
    // the text colour (black at first) is what a monochrome 0 becomes.
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_bkColor; }
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_textColor; }

    // --- pixels -------------------------------------------------------------------
    // The pixel's colour (monochrome pixels read as black or white), or
    // CLR_INVALID outside the bitmap.
    COLORREF GetPixel(int x, int y) const;
    // Sets one pixel and returns the colour it took, or CLR_INVALID outside the
    // bitmap. In a monochrome bitmap a colour whose red + green + blue is at
    // least 384 sets 1 (white), any other 0.
    COLORREF SetPixel(int x, int y, COLORREF color);
    // Fills the rectangle, clipped to the bitmap, with one colour (monochrome as
    // for SetPixel).
    void FillSolidRect(const RECT* lpRect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);

    // Copies nWidth x nHeight pixels from (xSrc, ySrc) of pSrcDC to (x, y) of this
    // context with SRCCOPY, SRCAND, SRCINVERT or DSTANDNOTSRC, clipped to both
    // bitmaps (pixels that fall outside either are left alone). Source and
    // destination may be the same bitmap. FALSE for any other raster operation or
    // a missing context; nothing is drawn then.
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
    // Copies nWidth x nHeight pixels from (xSrc, ySrc) of pSrcDC to (x, y) of
    // this context, except the pixels equal to crTransparent, under which the
    // destination keeps what it had; clipped like BitBlt, one pass, each
    // destination pixel written at most once. Both bitmaps must be colour:
    // FALSE, and nothing drawn, otherwise or for a missing context.
    BOOL TransparentBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                        COLORREF crTransparent);

    // Bits per pixel of a bitmap compatible with this context.
    int GetCompatibleBitsPixel() const;

private:
    bool m_created = false;
    HBITMAP m_surface = nullptr;
    COLORREF m_bkColor = 0x00FFFFFF;
    COLORREF m_textColor = 0x00000000;
};
