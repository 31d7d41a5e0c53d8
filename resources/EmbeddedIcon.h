#pragma once
// One embedded file of the main icon (resource 128), as the build's tables
// (resources/EmbeddedData.h) hold it and resources/EmbeddedResources.h hands
// it out.

#include <cstddef>

struct EmbeddedIcon {
    unsigned pixels;            // width and height of a PNG image; 0 for the icon file
    const unsigned char* data;  // the whole file
    std::size_t size;           // its length in bytes
};
