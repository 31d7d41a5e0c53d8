#pragma once
// The finished picture of a paint as the image the window shows.

#include <QImage>
#include <span>

#include "platform/draw/BitmapSurface.h"

// Copies a colour surface (0x00BBGGRR pixels, rows top-down, no padding) into
// `image` as QImage::Format_RGB32 of the same size, the format a window's
// backing store draws without converting: each pixel 0xFFRRGGBB. One pass over
// the pixels, red and blue swapped on the way. An image that already has that
// size and format and shares its pixels with no other keeps its buffer, so a
// window that repaints into one image allocates nothing; otherwise it is
// replaced by a new one. False, and `image` made null, for nullptr or a
// monochrome surface.
bool CopySurfaceToImage(const BitmapSurface* surface, QImage& image);

// The same copy of only the area's rectangles (cut to the surface), when
// `image` already has the surface's size and format (the rest of it keeps
// its pixels); otherwise the whole surface as above, and *whole (when given)
// is set. False as above.
bool CopySurfaceAreaToImage(const BitmapSurface* surface, QImage& image, std::span<const RECT> area,
                            bool* whole = nullptr);

// The same copy into a new image; a null image for nullptr or a monochrome
// surface.
QImage ImageFromSurface(const BitmapSurface* surface);
