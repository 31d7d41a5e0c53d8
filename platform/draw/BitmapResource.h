#pragma once
// Bitmap resources found by number.
//
// The program's bitmaps are embedded at build time as the bytes of Windows BMP
// files (24 bits per pixel, bottom-up rows padded to four bytes). Whoever owns
// the embedded data installs its table once at start-up; LoadBitmap looks
// resources up here.

#include <cstddef>

#include "platform/draw/BitmapSurface.h"
#include "platform/draw/WinTypes.h"

struct BitmapResource {
    unsigned id;                // resource number
    const unsigned char* data;  // the whole BMP file
    std::size_t size;           // its length in bytes
};

// Installs a table of bitmaps that LoadBitmap takes instead of the program's
// resource table (platform/draw/Resources.h); tests use it for art of their own
// (an empty one, count 0, holds no bitmap). The table must outlive every
// lookup; nullptr goes back to the resource table.
void SetBitmapResourceTable(const BitmapResource* table, std::size_t count);

// The bitmap with that number in the installed table, or nullptr when there
// is none (or no table is installed).
const BitmapResource* FindBitmapResource(unsigned id);

// The bitmap resource with that number, decoded into a new colour bitmap that
// the caller owns, or nullptr when there is no such resource or it is damaged.
HBITMAP LoadBitmap(UINT nIDResource);
