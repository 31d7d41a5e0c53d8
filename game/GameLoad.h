#pragma once
// Applying a game file to a live game, as the Load command does, and reading a
// file's bytes for it with a hard limit.
//
// ApplyGameFile never leaves a half-applied file behind: a file that is too
// large is not looked at, and a refused file puts the game back exactly as it
// was (board, sizes, seats, counts, player to move, game-over flag). An
// accepted file is settled so that play can go on from it (see below).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CGame;

enum class LoadResult {
    Loaded,    // applied and settled
    TooLarge,  // more than MAX_GAME_FILE bytes; the game is unchanged
    Invalid,   // refused by the chunk stream reader; the game is unchanged
};

// Settles a position that no move has just led to (a loaded file, a board
// edited by hand) so that play can go on from it:
//   - the pieces are recounted;
//   - the game is over when the board has no empty cell, when fewer than two
//     players have a piece, or when no player can move (the end-of-game tests
//     of the turn hand-over);
//   - otherwise the game is not over, and when the player to move cannot move
//     (a gameboard keeps the previous game's player to move, an edit may take
//     away that player's pieces) the turn passes in turn order to the next
//     player who can.
void SettleGame(CGame& game);

// Applies the whole file image (kind byte first, `count` bytes) to `game`, and
// settles an accepted file with SettleGame.
LoadResult ApplyGameFile(CGame& game, const std::uint8_t* data, std::size_t count);

// One more byte than a valid file may hold: reading this many means "too large".
inline constexpr std::size_t GAME_FILE_READ_LIMIT = 0x8000;

// Reads at most GAME_FILE_READ_LIMIT bytes from `path` into `bytes`, whatever
// length the file reports: a device such as /dev/zero yields the limit and so
// reads as too large. False, with a reason for the user in `error` ("it is a
// folder, not a file", or the system's message such as "No such file or
// directory"), when the path cannot be read; a folder is refused before any
// read. Never throws for a file error. A pipe with no writer blocks until one
// opens it, as any reader of it would.
bool ReadGameFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error);
