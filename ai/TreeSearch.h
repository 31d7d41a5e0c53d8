#pragma once
// The game-tree search of the two strongest skills ("AI: Good", "AI: Awesome").
//
// How it works. The position is loaded once into a flat board with a border
// two cells wide, and the search plays and takes back moves on that one board
// (a move remembers the cells it converted). Moves: one clone per empty cell
// next to the mover (every clone into the same cell gives the same position)
// and every jump; inside the tree a jump that converts fewer than two pieces
// is left out while the mover has a clone, which keeps large boards cheap.
// With two players it is a plain alpha-beta search; with three or four it is
// the paranoid search: the searching player maximises and every opponent is
// taken to minimise its value, which makes the tree a two-sided one that
// alpha-beta can cut. Iterative deepening one move (ply) at a time, with the
// best move of the last iteration searched first; the others are ordered by
// the transposition table's move, then by the pieces they convert, clones
// before jumps. The transposition table is keyed by Zobrist hashing (a fixed
// random number per cell and code, and per player to move). A player who
// cannot move is passed over as in the game. The value of a position: at the
// end of the game a win, loss or tie for the searching player (sooner wins and
// later losses preferred); otherwise, per player, 100 per piece, plus a weight
// per empty cell next to its pieces, minus a weight per touching pair of one of
// its pieces and an empty cell (a piece that can be taken), the searching
// player's total minus the best opponent's. Equal best moves at the root are
// found exactly (the root searches with a window one below the best so far)
// and one of them is drawn at random with the search's own generator, so games
// vary. The search stops at the node limit, the wall-clock limit or when its
// stop flag is raised, whichever comes first (the flag and the clock are read
// every 128 positions), and answers the best move of the deepest iteration it finished
// (or of the unfinished one, once its first move was searched).
//
// Everything a search uses is its own: it may run on any thread, several at
// once, on copies of the game.

#include <atomic>
#include <cstdint>

#include "ai/AISearch.h"
#include "game/Game.h"

struct TreeSettings {
    std::uint64_t nodeLimit = 0;      // positions visited at most; 0: no limit
    int timeLimitMs = 0;              // wall-clock cap; 0: none
    int maxDepth = 64;                // plies
    std::int32_t libertyWeight = 0;   // per empty cell next to a player's pieces
    std::int32_t exposureWeight = 0;  // per (piece, empty neighbour) pair of a player
    int tableBits = 16;               // the transposition table holds 2^tableBits entries
    int threads = 1;                  // search threads (1 searches on the caller's thread)
    // Raised by another thread when the search is no longer wanted, or must
    // answer now: the search ends within a few milliseconds with what it has.
    const std::atomic<bool>* stop = nullptr;
};

struct TreeResult {
    ScoredMove move;          // IsNone when the player to move has no legal move
    int depth = 0;            // plies of the deepest iteration finished
    std::uint64_t nodes = 0;  // positions visited
};

// The move of the player to move in `game` (whatever its kind) by the search
// above; `seed` drives the random choice between equal best moves. The same
// game, settings and seed give the same move when the node limit stops the
// search (the wall clock can stop it sooner on a slow machine).
TreeResult SearchTree(const CGame& game, const TreeSettings& settings, std::uint32_t seed);
