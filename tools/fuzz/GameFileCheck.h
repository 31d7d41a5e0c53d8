#pragma once
// The property the game-file fuzz target checks on every input, shared with
// the ordinary test that replays the corpus.

#include <cstddef>
#include <cstdint>
#include <string>

// Parses `data` into a new game and checks that the game stays consistent
// (tables sized to the player count, storage matching the size bytes, the
// player to move seated, and for an accepted file every piece count matching
// the board), and that an accepted file written back reads as the same game.
// Returns an empty string when all holds, else what broke.
std::string CheckGameFile(const std::uint8_t* data, std::size_t size);
