// kelpwick-artgen OUTDIR [--contact-sheet FILE]
//
// Draws every bitmap and icon of the game and writes them under OUTDIR
// (bitmaps/<id>.bmp, icons/kelpwick.ico, icons/kelpwick-<size>.png). Run it
// with the repository's resources/ folder as OUTDIR to remake the committed
// art. With --contact-sheet it also writes a PNG showing all of it magnified.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/artgen/Art.h"

namespace {

bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "kelpwick-artgen: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string sheet;
    std::string outDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--contact-sheet" && i + 1 < argc) {
            sheet = argv[++i];
        } else if (outDir.empty() && !arg.starts_with("-")) {
            outDir = arg;
        } else {
            outDir.clear();
            break;
        }
    }
    if (outDir.empty()) {
        std::fprintf(stderr, "usage: kelpwick-artgen OUTDIR [--contact-sheet FILE]\n");
        return 2;
    }
    for (const artgen::ArtFile& file : artgen::GenerateArt()) {
        if (!WriteFile(std::filesystem::path(outDir) / file.path, file.bytes)) {
            return 1;
        }
    }
    if (!sheet.empty() && !WriteFile(sheet, artgen::EncodePng(artgen::DrawContactSheet()))) {
        return 1;
    }
    return 0;
}
