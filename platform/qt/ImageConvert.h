#pragma once
// The drawing layer's colour pixels as a Qt image.

#include <QImage>

struct BitmapSurface;

// A copy of a colour surface (0x00BBGGRR pixels) as a QImage of the same
// size; a null image for a monochrome or empty surface.
QImage SurfaceToImage(const BitmapSurface& surface);
