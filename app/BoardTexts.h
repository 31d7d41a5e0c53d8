#pragma once
// The board in words, for a screen reader: a cell's name, the state of the
// game, a move and the end of the game. Plain functions of the game.

#include <cstdint>
#include <string>
#include <vector>

#include "app/BoardCell.h"
#include "game/Game.h"

// What a cell holds: "empty", "player 1" to "player 4", "blocked"; "unknown"
// for any other code.
std::string CellContentText(std::uint8_t code);
// "column 3, row 2".
std::string PlaceText(BoardCell cell);
// "column 3, row 2: player 1", and ", selected" after it for the selected piece.
std::string CellNameText(BoardCell cell, std::uint8_t code, bool selected = false);
// The result as the end-of-game message box says it: "Player 3 Wins!" or
// "It's a tie!".
std::string ResultText(const CGame& game);
// A board on which no seated player has a piece (a board design to be filled
// in): nothing can move on it, but it is no finished game and has no result.
bool HasNoPieceYet(const CGame& game);
// What such a board is: "No pieces yet: Board Edit Mode places them.".
std::string NoPieceYetText();
// The state of the game: the mode in board edit mode, whose turn it is (or
// the result), and every seated player's piece count, e.g. "Player 2 to
// move. Player 1: 3 pieces, Player 2: 1 piece."
std::string GameDescriptionText(const CGame& game, bool playMode);
// A move just made, from the game before it and after it: "Player 2 clones
// from column 4, row 4 to column 5, row 5 and takes 2 pieces".
std::string MoveText(const CGame& before, BoardCell from, BoardCell to, const CGame& after);
// Every seated player's piece count: "Player 1: 3 pieces, Player 2: 1 piece."
std::string CountsText(const CGame& game);
// The same move as it is announced while the game goes on, short enough
// that a round of four computer players, one move every two seconds, is
// heard in its time: "2 to 5 5 takes 2" for a clone, "2 jumps 4 4 to 2 2"
// for a jump (the player's number, then column and row).
std::string ShortMoveText(const CGame& before, BoardCell from, BoardCell to, const CGame& after);
// What comes after a move: whose turn it is ("Player 3 to move.") or the
// result with the counts ("Player 1 Wins! Player 1: 3 pieces, Player 2: 0
// pieces."); on a board with no piece yet, what it is.
std::string TurnText(const CGame& game);
// The players with pieces whose turn was passed over after the mover's
// move, because they cannot move: "Player 1 cannot move. ", or "".
std::string SkippedText(const CGame& after, std::uint8_t mover);
// A computer player's skill as the New Game dialog names it: "AI: Bad",
// "AI: OK", "AI: Good", "AI: Awesome".
std::string SkillText(std::uint8_t level);
// Which seats are computer players: "Player 2 is AI: Bad, Player 3 is AI:
// OK", or "all human".
std::string SeatsText(const CGame& game);
// A game just put on the board, after what brought it there ("New game",
// "Loaded"): its size, its players and which are computer players, and
// whose turn it is or the result, e.g. "Loaded: 7 columns, 7 rows, 2
// players; Player 2 is AI: Awesome. Player 1 to move."
std::string SetupText(const std::string& what, const CGame& game);
// The answer to the state key: the description, the computer players, the
// Move Helper when it is on, and the last move ("Last move: Player 2 jumps from …." or "No move
// yet.").
std::string StateText(const CGame& game, bool playMode, bool moveHelper, const std::string& lastMove);
// The answer to the recent-moves key: the moves of the list, oldest first
// ("Last 2 moves: Player 1 clones …. Player 2 jumps ….") or "No move yet.".
std::string RecentMovesText(const std::vector<std::string>& moves);
