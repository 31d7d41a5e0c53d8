#pragma once
// Undo and Redo in words, for a screen reader and the Edit menu: what a step
// of the history did, and what was taken back or put back. Plain functions
// of the game and its history.

#include <cstddef>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/GameHistory.h"

// A step from the game before it and after it: a move as the move was told
// ("Player 2 jumps from column 1, row 1 to column 3, row 1 and takes 3
// pieces"), an edit as "edit of column 3, row 2 from empty to player 1".
std::string StepText(const HistoryStep& step, const CGame& before, const CGame& after);
// "Undone: " or "Redone: ", the steps in the order they were taken back or
// put back, then whose turn it is now or the result: "Undone: Player 2 jumps
// …. Player 1 clones …. Player 1 to move."
std::string UndoneText(const std::vector<std::string>& steps, const CGame& game);
std::string RedoneText(const std::vector<std::string>& steps, const CGame& game);
// The Edit menu's items for the step Undo or Redo would take back or put
// back ("&Undo Move\tCtrl+Z", "&Redo Edit\tCtrl+Y"), or the plain items
// when there is none.
std::string UndoItemText(const HistoryStep* step);
std::string RedoItemText(const HistoryStep* step);
// The texts of the last moves (at most `count`, oldest first) that led to
// `game`, read back through the history's steps done.
std::vector<std::string> LastMoveTexts(const GameHistory& history, const CGame& game, std::size_t count);
