// kelpwick-seeds DIR: writes the seed corpus of the game-file fuzzer into DIR.

#include <cstdio>
#include <fstream>
#include <string>

#include "tools/fuzz/SeedCorpus.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelpwick-seeds DIR\n");
        return 2;
    }
    for (const SeedFile& seed : MakeSeedCorpus()) {
        const std::string path = std::string(argv[1]) + "/" + seed.name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(seed.bytes.data()),
                  static_cast<std::streamsize>(seed.bytes.size()));
        if (!out) {
            std::fprintf(stderr, "kelpwick-seeds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
