#pragma once
// The board in words, for a screen reader: a cell's name, the state of the
// game, a move and the end of the game. Plain functions of the game.

#include <cstdint>
#include <string>

#include "app/BoardCell.h"
#include "game/Game.h"

// What a cell holds: "empty", "player 1" to "player 4", "blocked"; "unknown"
// for any other code.
std::string CellContentText(std::uint8_t code);
// "column 3, row 2".
std::string PlaceText(BoardCell cell);
// "column 3, row 2: player 1".
std::string CellNameText(BoardCell cell, std::uint8_t code);
// The result as the end-of-game message box says it: "Player 3 Wins!" or
// "It's a tie!".
std::string ResultText(const CGame& game);
// The state of the game: the mode in board edit mode, whose turn it is (or
// the result), and every seated player's piece count, e.g. "Player 2 to
// move. Player 1: 3 pieces, Player 2: 1 piece."
std::string GameDescriptionText(const CGame& game, bool playMode);
// A move just made, from the game before it and after it: "Player 2 clones
// from column 4, row 4 to column 5, row 5 and takes 2 pieces".
std::string MoveText(const CGame& before, BoardCell from, BoardCell to, const CGame& after);
