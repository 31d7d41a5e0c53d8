#pragma once
// Applying a game file to a live game, as the Load command does. The file's
// bytes are read by ReadGameFileBytes (game/FileIO.h).
//
// ApplyGameFile never leaves a half-applied file behind: a file that is too
// large is not looked at, and a refused file puts the game back exactly as it
// was (board, sizes, seats, counts, player to move, game-over flag). An
// accepted file is settled so that play can go on from it (see below).

#include <cstddef>
#include <cstdint>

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
