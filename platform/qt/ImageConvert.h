#pragma once
// The finished picture of a paint as the image the window shows.

#include <QImage>

#include "platform/BitmapSurface.h"

// A copy of a colour surface (0x00BBGGRR pixels, rows top-down, no padding) as
// a QImage of the same size in QImage::Format_RGB32, the format the window's
// backing store draws without converting: each pixel 0xFFRRGGBB. One pass over
// the pixels, red and blue swapped in place. A null image for nullptr or a
// monochrome surface.
QImage ImageFromSurface(const BitmapSurface* surface);
