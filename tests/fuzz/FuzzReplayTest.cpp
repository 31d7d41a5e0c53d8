// Replays the fuzzer's seed corpus and the committed regression inputs through
// the same check the fuzzer runs, so an ordinary build catches a regression.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tools/fuzz/GameFileCheck.h"
#include "tools/fuzz/SeedCorpus.h"

TEST(GameFileFuzzReplay, SeedCorpusPassesTheCheck) {
    const auto seeds = MakeSeedCorpus();
    ASSERT_GE(seeds.size(), 10u);
    for (const SeedFile& seed : seeds) {
        EXPECT_EQ(CheckGameFile(seed.bytes.data(), seed.bytes.size()), "") << seed.name;
    }
}

TEST(GameFileFuzzReplay, EveryPrefixOfEverySeedPassesTheCheck) {
    // Truncation at every length is the reader's most common refusal path.
    for (const SeedFile& seed : MakeSeedCorpus()) {
        const std::size_t limit = std::min<std::size_t>(seed.bytes.size(), 1100);
        for (std::size_t n = 0; n <= limit; ++n)
            ASSERT_EQ(CheckGameFile(seed.bytes.data(), n), "") << seed.name << " cut to " << n;
    }
}

TEST(GameFileFuzzReplay, CommittedRegressionInputsPassTheCheck) {
    namespace fs = std::filesystem;
    const fs::path dir = KELPWICK_FUZZ_REGRESSIONS;
    std::vector<fs::path> inputs;
    if (fs::exists(dir))
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.is_regular_file() && entry.path().filename() != "README")
                inputs.push_back(entry.path());
    if (inputs.empty()) GTEST_SKIP() << "no regression inputs committed";
    for (const fs::path& path : inputs) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        EXPECT_EQ(CheckGameFile(bytes.data(), bytes.size()), "") << path;
    }
}
