#pragma once
// The finished picture of a paint as the image the window shows.

#include <QImage>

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

// The same copy into a new image; a null image for nullptr or a monochrome
// surface.
QImage ImageFromSurface(const BitmapSurface* surface);
