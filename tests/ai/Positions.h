#pragma once
// Random positions for the computer-player tests: a board of random size and
// player count with random blocked cells, the opening pieces in the corners,
// then random legal moves. Pictures and random moves: tools/common/Positions.h.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game/Game.h"
#include "tools/common/Positions.h"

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
