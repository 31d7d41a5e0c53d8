#pragma once
// A small PNG encoder with no outside dependency: 8-bit RGBA, one IDAT chunk,
// deflate with fixed Huffman codes and a simple LZ77 matcher. Enough for the
// art generator and the render tools; the files open in every viewer.

#include <cstdint>
#include <span>
#include <vector>

// The bytes of a PNG file for a width x height picture given as rows of RGBA
// bytes, top row first (4 * width * height bytes). Returns an empty vector
// when the sizes are zero or do not match the pixel data.
std::vector<std::uint8_t> EncodePngRgba(int width, int height, std::span<const std::uint8_t> rgba);

// CRC-32 as PNG uses it (polynomial 0xEDB88320, initial and final inversion).
std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);

// Adler-32 as zlib uses it.
std::uint32_t Adler32(std::span<const std::uint8_t> bytes);

// A zlib stream (RFC 1950) around a deflate stream with fixed Huffman codes.
std::vector<std::uint8_t> ZlibCompress(std::span<const std::uint8_t> bytes);
