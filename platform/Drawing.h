#pragma once
// The drawing layer: bitmaps, memory device contexts and raster operations,
// with no toolkit underneath.
//
// How it works. A bitmap handle (HBITMAP) is a BitmapSurface: a plain buffer of
// 32-bit colours (0x00BBGGRR, the COLORREF layout) or of monochrome bytes
// (0 black, 1 white), rows top to bottom without padding. A CDC draws into
// the one bitmap selected into it; a new memory context holds a shared 1 x 1
// monochrome stock bitmap until another is selected, and a bitmap can be
// selected into one context at a time. BitBlt clips the rectangle to both
// bitmaps, then walks it row by row with one tight loop per (source format,
// destination format, raster operation), converting formats on the way as the
// window system does: colour to monochrome gives 1 exactly where the source
// pixel equals the source context's background colour; monochrome to colour
// gives the destination context's background colour for 1 and its text colour
// (black unless changed) for 0. Bitmap resources are BMP files found by
// number in the table installed with SetBitmapResourceTable; LoadBitmap
// decodes one into a new colour bitmap. CreateCompatibleBitmap follows the
// context's selected bitmap (monochrome for a context that still holds the
// stock bitmap, colour for the screen), as the window system does.

#include <cstddef>

#include "platform/Bitmap.h"
#include "platform/BitmapResource.h"
#include "platform/BitmapSurface.h"
#include "platform/DC.h"
#include "platform/WinTypes.h"

// --- raster operations understood by CDC::BitBlt ------------------------------
inline constexpr DWORD SRCCOPY = 0x00CC0020;       // D = S
inline constexpr DWORD SRCAND = 0x008800C6;        // D = D AND S
inline constexpr DWORD SRCINVERT = 0x00660046;     // D = D XOR S
inline constexpr DWORD DSTANDNOTSRC = 0x00220326;  // D = D AND NOT S

// --- bitmap handles --------------------------------------------------------------
// Frees the bitmap; a context that still holds it falls back to the stock
// bitmap. FALSE for nullptr and for the stock bitmap.
BOOL DeleteObject(HBITMAP hBitmap);

// A new colour bitmap from the bytes of a BMP file (24 bits per pixel, no
// compression, rows bottom-up or top-down, padded to four bytes), or nullptr
// when the bytes are not such a file or are cut short.
HBITMAP DecodeBitmapFile(const unsigned char* data, std::size_t size);

// The bitmap resource with that number, decoded into a new colour bitmap that
// the caller owns, or nullptr when there is no such resource or it is damaged.
HBITMAP LoadBitmap(UINT nIDResource);
