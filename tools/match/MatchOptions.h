#pragma once
// The command line of kelpwick-match.

#include <cstdint>
#include <string>
#include <vector>

struct MatchOptions {
    std::uint8_t width = 7;
    std::uint8_t height = 7;
    std::uint8_t players = 2;
    std::vector<std::uint8_t> seats;  // level byte per seat; empty: the file's or 1, 2, 4, 8
    int blockedPercent = 0;
    std::string loadPath;  // a save game or gameboard to start from
    int games = 1;
    bool mixed = false;   // every game a random size, player count, seats, blocked cells
    bool seeded = false;  // a seed was given: set-ups and search clock repeat exactly
    unsigned seed = 0;
    int maxMoves = 100000;
    bool quiet = false;
};

// Parses argv into `options`; on a bad or unknown argument answers false with
// the reason in `error`. `help` is set for -h / --help.
bool ParseMatchOptions(int argc, char** argv, MatchOptions& options, std::string& error, bool& help);

extern const char* const MATCH_USAGE;
