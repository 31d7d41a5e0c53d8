// The committed art is what the generator draws now: the test runs
// kelpwick-artgen into a fresh folder and compares every file byte for byte
// with the committed one, which is also what the build embedded.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "resources/EmbeddedResources.h"
#include "resources/ResourceIds.h"

namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> ListFiles(const fs::path& root) {
    std::set<std::string> names;
    for (const char* folder : {"bitmaps", "icons"}) {
        if (!fs::is_directory(root / folder)) {
            continue;
        }
        for (const auto& entry : fs::directory_iterator(root / folder)) {
            names.insert(std::string(folder) + "/" + entry.path().filename().string());
        }
    }
    return names;
}

// One run of the generator serves both comparisons: the files it makes now
// against the committed files, and against the bytes the build embedded.
TEST(ArtGenerator, CommittedAndEmbeddedArtIsWhatTheGeneratorMakesNow) {
    const fs::path dir = fs::temp_directory_path() / ("kelpwick-artgen-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string command = std::string("\"") + KELPWICK_ARTGEN + "\" \"" + dir.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const std::set<std::string> made = ListFiles(dir);
    EXPECT_EQ(made, ListFiles(KELPWICK_RESOURCES_DIR));
    EXPECT_EQ(made.size(), 2u * 19u + 8u + 1u + 2u * 8u);
    for (const std::string& name : made) {
        EXPECT_TRUE(ReadAll(dir / name) == ReadAll(fs::path(KELPWICK_RESOURCES_DIR) / name))
            << name
            << " differs from what kelpwick-artgen makes now; run it on resources/ and commit the result";
    }

    auto same = [](const fs::path& path, const unsigned char* data, std::size_t size) {
        const std::vector<unsigned char> file = ReadAll(path);
        return file.size() == size && std::equal(file.begin(), file.end(), data);
    };
    for (const BitmapResource& bitmap : EmbeddedBitmaps()) {
        const std::string name = bitmap.id < DOUBLE_SIZE_BITMAPS
                                     ? std::to_string(bitmap.id) + ".bmp"
                                     : std::to_string(bitmap.id - DOUBLE_SIZE_BITMAPS) + "@2x.bmp";
        EXPECT_TRUE(same(dir / "bitmaps" / name, bitmap.data, bitmap.size))
            << "embedded bitmap " << bitmap.id;
    }
    for (const EmbeddedIcon& png : EmbeddedIconPngs()) {
        EXPECT_TRUE(
            same(dir / "icons" / ("kelpwick-" + std::to_string(png.pixels) + ".png"), png.data, png.size))
            << "embedded icon " << png.pixels;
    }
    const EmbeddedIcon& ico = EmbeddedIconFile();
    EXPECT_TRUE(same(dir / "icons" / "kelpwick.ico", ico.data, ico.size)) << "embedded icon file";
    fs::remove_all(dir);
}

}  // namespace
