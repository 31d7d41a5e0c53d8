#pragma once
// Positions for the computer-player tests.
//
// Pictures: one string per row, top row first: '.' empty, '1'..'4' a player's
// piece, '#' blocked; set up the way the program does (Reset, EditCell per cell).
// Random positions: a board of random size and player count with random blocked
// cells, the opening pieces in the corners, then random legal moves.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game/Game.h"

// The pictured board with `players` seats and `current` (a flag) to move.
CGame GameFromPicture(const std::vector<std::string>& rows, std::uint8_t players,
                      std::uint8_t current = CELL_P1);

struct RandomPositionRecipe {
    int minSize = 4;
    int maxSize = 32;
    int maxBlockedPercent = 15;
    int maxMoves = 400;
};

// A position reached by uniformly random legal moves from the corner opening;
// the game is not over and the player to move can move, unless the walk ended
// the game (then it is the last position before the end).
CGame RandomPosition(std::mt19937& rng, const RandomPositionRecipe& recipe);

// Plays one uniformly random legal move of the player to move; false if it has none.
bool PlayRandomMove(CGame& game, std::mt19937& rng);
