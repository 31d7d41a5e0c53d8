#pragma once
// The board as plain text, for Copy: a line saying whose turn it is (or the
// result), one line a row with a character a cell, and a legend.

#include <string>

#include "game/Game.h"

// E.g. for the start-up game:
//   Kelpwick, 5 x 5. Player 1 to move.
//   1...2
//   .....
//   .....
//   .....
//   4...3
//   . empty, 1 player 1, 2 player 2, 3 player 3, 4 player 4, # blocked
// with a line break after each line.
std::string BoardDiagramText(const CGame& game);
