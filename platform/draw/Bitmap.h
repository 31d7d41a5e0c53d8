#pragma once
// CBitmap: owns one bitmap handle and deletes it with itself.

#include "platform/draw/BitmapSurface.h"
#include "platform/draw/WinTypes.h"

class CDC;

// The header of a bitmap as GetObject reports it. bmWidthBytes is the length of
// a row in the layout that CreateBitmap's initial bits use (rows padded to
// 16 bits): (width + 15) / 16 * 2 for monochrome, width * 4 for colour.
struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 0;
    WORD bmBitsPixel = 0;
    void* bmBits = nullptr;  // always nullptr from GetObject
};

class CBitmap {
public:
    CBitmap() = default;
    virtual ~CBitmap();
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    // --- handle -----------------------------------------------------------------
    // Takes ownership of the handle, deleting the one held before. FALSE (and
    // nothing held) for nullptr.
    BOOL Attach(HBITMAP hBitmap);
    // Gives the handle up without deleting it.
    HBITMAP Detach();
    // Deletes the held bitmap; FALSE when there was none.
    BOOL DeleteObject();
    HBITMAP GetSafeHandle() const { return m_hObject; }

    // --- creation (each replaces the bitmap held before) ----------------------------
    // One plane, 1 or 32 bits per pixel; anything else fails. lpBits, when not
    // null, gives the first pixels row by row, each row padded to 16 bits:
    // monochrome most significant bit first (1 = white), colour as four bytes
    // blue, green, red, unused.
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
    // CreateBitmap from a header; bmBits, when given, needs bmWidthBytes as above.
    BOOL CreateBitmapIndirect(const BITMAP* lpBitmap);
    // A black bitmap in the format of the bitmap selected into pDC (colour for
    // nullptr, the screen). Defined with the contexts (DC.cpp), whose format
    // it follows: bitmaps know nothing of contexts, contexts draw on bitmaps.
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);

    // --- header -----------------------------------------------------------------
    // Fills *pBitmap and returns sizeof(BITMAP); 0 when no bitmap is held.
    int GetObject(BITMAP* pBitmap) const;

protected:
    HBITMAP m_hObject = nullptr;
};
