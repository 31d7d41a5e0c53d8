#pragma once
// The match runner's yardstick: a plain full-width alpha-beta search of a
// fixed depth, written from the rules alone on CGame.
//
// Every legal move of the player to move is searched (the clones into one
// empty cell give one position, so one of them stands for all), each on a copy
// of the game played with CGame::MakeMove, which also hands the turn on, passes
// players who cannot move and ends the game as the rules say. The value of a
// position is its material for the searching player: its pieces minus those
// of all its opponents together; a finished game is a win, loss or tie,
// sooner wins and later losses preferred. With more than two players the
// search is paranoid: every opponent is taken to minimise that value. There
// is no table, no pruning beyond alpha-beta and no time limit: moves are
// searched in a fixed order (most pieces gained first, clones before jumps,
// then by source and destination), and the first of equal best moves is
// played. So a seat of depth D plays the same move in the same position on
// every machine, and its strength does not change when the program's own
// search does.
//
// Given the positions the game has been through, the seat goes another way
// than back into one of them (the same board and player to move) while it has
// such a move, and the search below the root knows nothing of them. Without
// that a seat behind, moving alone while the others cannot, jumped one piece
// back and forth for ever rather than fill the last cell and lose.

#include <cstdint>
#include <vector>

#include "ai/AISearch.h"
#include "game/Game.h"

// The move of the player to move in `game` by that search, `depth` plies
// (1 or more) deep; no move (IsNone) when it has none. `nodes`, when not
// null, receives the positions visited. `history`, when not null, holds the
// PositionKey of the game's positions so far: a root move into one of them is
// searched only when every move is.
ScoredMove ReferenceMove(const CGame& game, int depth, std::uint64_t* nodes = nullptr,
                         const std::vector<std::uint64_t>* history = nullptr);
