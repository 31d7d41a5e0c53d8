// libFuzzer entry: any bytes at all as a game file.

#include <cstdio>
#include <cstdlib>

#include "tools/fuzz/GameFileCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string broken = CheckGameFile(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "game file check failed: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
