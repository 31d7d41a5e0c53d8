#pragma once
// The art compiled into the program: the bytes of the committed BMP files of
// every bitmap resource, and of the main icon's files. The build turns each
// file under resources/bitmaps/ and resources/icons/ into a byte array; the
// files themselves are made by kelpwick-artgen.

#include <cstddef>
#include <span>

#include "platform/draw/BitmapResource.h"
#include "resources/EmbeddedIcon.h"

// Every embedded bitmap resource (150 to 168), one entry per number, in
// ascending order of number. The entries and their bytes live for the whole
// run of the program.
std::span<const BitmapResource> EmbeddedBitmaps();

// The icon as PNG images with transparency, one for each size of
// ICON_PNG_SIZES (resources/IconSizes.h), in its ascending order.
std::span<const EmbeddedIcon> EmbeddedIconPngs();

// The PNG image of that size, or nullptr when there is none.
const EmbeddedIcon* FindEmbeddedIconPng(unsigned pixels);

// The icon as a Windows icon file (.ico) holding a 32 x 32 and a 16 x 16
// image in 16 colours; its pixels field is 0.
const EmbeddedIcon& EmbeddedIconFile();

// Installs the program's resource table (InstallProgramResources), from which
// LoadBitmap takes these bitmaps. Call once at start-up, before the first load.
void InstallBitmapResources();
