// kelpwick-seeds FOLDER: writes the seed corpus of the game-file fuzzer into
// FOLDER, creating it if needed. Exit status 0 when every file was written,
// 1 when a file or the folder could not be written (nothing is left behind),
// 2 on a usage error.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/FileIO.h"
#include "tools/common/ToolSupport.h"
#include "tools/fuzz/SeedCorpus.h"

namespace {

constexpr const char* kUsage =
    "usage: kelpwick-seeds FOLDER\n"
    "Writes the seed corpus of the game-file fuzzer (save games, gameboards and a few broken files)\n"
    "into FOLDER, which is created if it does not exist. Existing files of the same names are replaced.\n"
    "  --help      this text\n"
    "  --version   the program's version\n";

int UsageError(const std::string& message) { return ReportUsageError("kelpwick-seeds", message, kUsage); }

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc == 2 && std::string(argv[1]) == "--version") {
        std::printf("kelpwick-seeds %s\n", KELPWICK_TOOL_VERSION);
        return 0;
    }
    if (argc < 2) return UsageError("no folder given");
    if (argc > 2) return UsageError("one folder only, not " + std::to_string(argc - 1) + " arguments");
    const std::string folder = argv[1];
    if (folder.empty()) return UsageError("the folder name is empty");
    if (folder[0] == '-')
        return UsageError("unknown option " + folder + " (a folder of that name: ./" + folder + ")");

    std::error_code ec;
    const bool existed = fs::exists(folder, ec);
    if (existed && !fs::is_directory(folder, ec)) {
        std::fprintf(stderr, "kelpwick-seeds: %s: not a folder\n", folder.c_str());
        return 1;
    }
    if (!existed && !fs::create_directories(folder, ec)) {
        std::fprintf(stderr, "kelpwick-seeds: %s: cannot create the folder: %s\n", folder.c_str(),
                     SystemReason(ec.value()).c_str());
        return 1;
    }
    std::vector<fs::path> written;
    for (const SeedFile& seed : MakeSeedCorpus()) {
        const fs::path path = fs::path(folder) / seed.name;
        std::string error;
        if (!WriteFileAtomically(path.string(), seed.bytes, error)) {
            std::fprintf(stderr, "kelpwick-seeds: %s: %s\n", path.string().c_str(), error.c_str());
            // A partial corpus is worse than none: take back what this run wrote.
            for (const fs::path& done : written) fs::remove(done, ec);
            if (!existed) fs::remove(folder, ec);
            return 1;
        }
        written.push_back(path);
    }
    std::printf("kelpwick-seeds: %zu files in %s\n", written.size(), folder.c_str());
    return 0;
}
