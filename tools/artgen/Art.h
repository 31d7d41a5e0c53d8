#pragma once
// The game's art, drawn from code: board tiles, digit strips, portraits, the
// main icon and the file types' icons, and the list of files the generator
// writes.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/artgen/ImageFiles.h"
#include "tools/artgen/Raster.h"

namespace artgen {

// --- colours the display relies on, exact to the value ---------------------------
constexpr Rgb8 kTileGround{0, 99, 0};           // corners of every tile; the board background
constexpr Rgb8 kComputerDigitKey{0, 255, 255};  // ground of the computer's digit strip
constexpr Rgb8 kHumanDigitKey{255, 0, 255};     // ground of the human's digit strip
constexpr Rgb8 kComputerGround{131, 131, 131};  // computer portrait and panel
constexpr Rgb8 kHumanGround{8, 107, 8};         // human portrait and panel

constexpr int kTileSize = 36;

// Each bitmap is drawn at a scale: 1 for the art, 2 for the double-size art of
// dense screens, drawn from the same shapes at twice the pixels in each
// direction (the sizes below times the scale).

// Board tile 150 to 159, and the last move's marks 169 (landing) and 170
// (source) (36 x 36, ground kTileGround).
Picture DrawTile(unsigned id, int scale = 1);

// Ten 16 x 32 white digits, 0 to 9 left to right, on the key colour.
Picture DrawDigitStrip(Rgb8 key, int scale = 1);

// 128 x 256 portraits; the upper half stands on its own as head and shoulders.
Picture DrawHumanPortrait(int scale = 1);
Picture DrawComputerPortrait(int scale = 1);

// The main icon: smooth with coverage for the desktop sizes, and in the
// 16-colour palette for the icon file.
RgbaPicture DrawIcon(int size);
IconImage DrawIcon16Colours(int size);

// The icons of the two file types, for the desktop's icon theme: a sheet with
// a small board of pieces (save game) or of blocked cells (gameboard).
enum class FileIcon { SaveGame, GameBoard };
inline constexpr FileIcon kFileIcons[] = {FileIcon::SaveGame, FileIcon::GameBoard};
// "savegame" or "gameboard": the files icons/<name>-<size>.png.
const char* FileIconName(FileIcon kind);
RgbaPicture DrawFileIcon(FileIcon kind, int size);

// One generated file, with its path relative to the output folder.
struct ArtFile {
    std::string path;
    std::vector<std::uint8_t> bytes;
};

// Every file the generator writes: bitmaps/<id>.bmp and, drawn at twice the
// size, bitmaps/<id>@2x.bmp; icons/kelpwick.ico,
// icons/kelpwick-<size>.png, icons/savegame-<size>.png and
// icons/gameboard-<size>.png.
std::vector<ArtFile> GenerateArt();

// A sheet of all the art, magnified, with the tiles also shown as the board and
// the panels draw them, for looking at the art.
RgbaPicture DrawContactSheet();

}  // namespace artgen
