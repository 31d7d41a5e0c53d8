#pragma once
// Positions for tests, tools and benchmarks.
//
// Pictures: one string per row, top row first:
//   '.' empty   '1'..'4' a player's piece   '#' blocked
// A pictured game is set up the way the program sets one up: Reset, then
// EditCell for every cell (codes of unseated players are refused and stay empty).

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/Opening.h"

// The pictured board with `players` seats and `current` (a flag, written
// unchecked) to move.
CGame GameFromPicture(const std::vector<std::string>& rows, std::uint8_t players,
                      std::uint8_t current = CELL_P1);

// The board as a picture, in the same notation.
std::vector<std::string> PictureOf(const CGame& game);

struct BoardMove {
    std::uint8_t fromX, fromY, toX, toY;
};

// Every legal move of the player to move, by source column, source row,
// destination column, destination row, all ascending.
std::vector<BoardMove> ListLegalMoves(const CGame& game);

// Plays one uniformly random legal move of the player to move; false if it has none.
bool PlayRandomMove(CGame& game, std::mt19937& rng);
