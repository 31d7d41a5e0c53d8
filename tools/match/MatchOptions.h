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
    // Per seat of `seats`: 0 the level's own search, D a reference seat (dD),
    // the fixed-depth alpha-beta of tools/match/ReferenceSearch.h.
    std::vector<std::uint8_t> seatDepths;
    int openingPlies = 0;  // random legal plies before every game's first searched move
    int blockedPercent = 0;
    std::string loadPath;  // a save game or gameboard to start from
    int games = 1;
    bool mixed = false;   // every game a random size, player count, seats, blocked cells
    bool seeded = false;  // --seed given; otherwise the run draws its seed from a random source
    std::uint32_t seed = 0;
    int maxMoves = 100000;
    // Node limits of the tree search of levels 4 and 8; 0: the level's own.
    std::uint64_t goodNodes = 0;
    std::uint64_t awesomeNodes = 0;
    bool wallClock = false;
    int tuneLiberty = -1;   // --tune L,E: level 8's evaluation weights, for tuning
    int tuneExposure = -1;  // --clock: the levels' wall-clock caps as in play
    bool quiet = false;
    bool help = false;     // -h / --help: print the usage and stop
    bool version = false;  // --version: print the version and stop
};

// Parses argv into `options`; on a bad or unknown argument, or options that
// exclude each other (--load or --mixed with the board options they replace),
// answers false with the reason in `error`.
bool ParseMatchOptions(int argc, char** argv, MatchOptions& options, std::string& error);

extern const char* const MATCH_USAGE;
