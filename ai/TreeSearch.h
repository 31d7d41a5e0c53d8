#pragma once
// The game-tree search of the two strongest skills ("AI: Good", "AI: Awesome").
//
// How it works. The position is loaded once into the bit-set board of
// ai/BitBoard.h, and the search plays and takes back moves on that one board,
// which keeps the piece counts and the Zobrist key (the rules of a move exist
// there once; the turn order below is the search's own). Moves: one clone per empty cell
// next to the mover (every clone into the same cell gives the same position)
// and every jump; every one of them is searched, at every node. By default it
// is the best-reply search: the searching player's move (maximising its
// value), then the one reply, of any opponent, that does it most harm
// (minimising), while the other opponents let their turn pass, then the
// searching player again. With two players that is a plain alpha-beta search;
// with three or four the tree stays two-sided, so alpha-beta cuts it, and the
// searching player sees more of its own moves than if every opponent moved in
// turn, but it also counts on moving again right after one reply, which the
// game never gives it. With `turnOrder` (on for "AI: Awesome") every player
// moves in the game's own turn order instead, the board handing the turn on as
// the game does (one who cannot move is passed over): the searching player
// maximises its value and every opponent minimises it, each with every move of
// its own (the paranoid search). After a node's first move the
// others are searched with a window of one and again in full when they do better. Iterative deepening one
// move (ply) at a time, with the best move of the last iteration searched first; the others are ordered by
// the transposition table's move, then by the pieces they convert, clones before jumps. The transposition
// table is keyed by Zobrist hashing (a fixed random number per cell and code, and per player to move); it
// keeps the values of finished games counted from the node that stores them, so that they answer the same
// position at any ply; an entry answers a search of its own depth only (or of any greater one when the tree
// below it ended everywhere), and an answer from an entry whose tree did not end counts as a depth cut, so
// iterative deepening never stops early on its word. With `tableWays` 4 (on for "AI: Awesome") the entries
// come in buckets of four, one cache line: a bucket may hold one position at several depths, a new entry
// replaces the one of its key and depth or else the bucket's shallowest, and the move of the key's deepest
// entry orders the node; with 1, each entry replaces the one before it in its slot. A side that cannot move
// passes, and the other moves again; neither able to move ends the game. Given the positions the game has
// been through, the search values a position met again (with the same player to move, at any depth) below any
// lost end for the player whose move brought it back (TREE_REPEAT), so that no player repeats a position
// while it has another way, and games end. The value of a position: at the end of the game a win, loss or tie
// for the searching player (sooner wins and later losses preferred, a loss with no piece left worst of all);
// otherwise, per player, 100 per piece, plus a weight per empty cell next to its pieces, minus a weight per
// touching pair of one of its pieces and an empty cell (a piece that can be taken), the searching player's
// total minus the mean of its opponents' (those with pieces left). Equal best moves at the root are found
// exactly (the root searches with a window one below the best so far) and one of them is drawn at random with
// the search's own generator, so games vary. The search stops at the node
// limit, the wall-clock limit or the stop flag, whichever comes first, and
// answers the best move of the deepest iteration it finished (or of the
// unfinished one, once its first move was searched); it stops sooner when the tree ended everywhere
// or a win (or a loss with no piece left) is forced.
//
// Threads (Lazy SMP): with `threads` above 1, helper threads search the same
// position at once, half of them one ply ahead, each in a move order of its
// own, and share the table with the main thread without a lock (an entry is
// checked against its key, so a half-written one reads as a miss). Only the
// main thread's answer counts; at a fixed depth searched to its end its value
// is that of one thread. The node limit counts the main thread's positions.
//
// Everything a search uses is its own: it may run on any thread, several at
// once, on copies of the game.

#include <atomic>
#include <cstdint>
#include <vector>

#include "ai/ScoredMove.h"
#include "game/Game.h"

// The value of a finished game for the searching player: TREE_WIN less
// TREE_PLY_STEP per ply from the root for a win, the negative of that for a
// loss, 1.5 TREE_WIN below zero (plus the step per ply) for a loss with no
// piece left, 0 for a tie; in every case plus its piece margin (own pieces less
// the most of any opponent). Every value of an unfinished game lies far inside.
inline constexpr std::int32_t TREE_WIN = 100000000;
inline constexpr std::int32_t TREE_PLY_STEP = 4096;
// The value of a position of the game met again in the tree (the same player
// to move): TREE_REPEAT less TREE_PLY_STEP per ply for the searching player
// when an opponent's move brought it back, the negative of that when its own
// did: below any lost end, above being wiped out.
inline constexpr std::int32_t TREE_REPEAT = TREE_WIN + TREE_WIN / 8;

struct TreeSettings {
    std::uint64_t nodeLimit = 0;              // positions visited at most; 0: no limit
    int timeLimitMs = 0;                      // wall-clock cap; 0: none
    int maxDepth = 64;                        // plies
    std::int32_t libertyWeight = 0;           // per empty cell next to a player's pieces
    std::int32_t exposureWeight = 0;          // per (piece, empty neighbour) pair of a player
    int tableBits = 16;                       // the transposition table holds 2^tableBits entries
    int tableWays = 1;                        // in buckets of 1 or 4 entries (see above)
    int threads = 1;                          // threads searching at once, sharing the table (1 to 64)
    const std::atomic<bool>* stop = nullptr;  // when set and true, the search ends at once
    // With three or four players: every player moves in the game's own turn
    // order (one who cannot move is passed over, as in the game); the
    // searching player maximises its value and every opponent minimises it.
    bool turnOrder = false;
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

// The same, knowing the positions the game has been through: `history` holds
// their PositionKey (in any order; the position in `game` is added to them).
// A position of the game met again in the tree, with the same player to move,
// is worth TREE_REPEAT against the player whose move brought it back, so that
// a player goes another way while it has one (even to end the game lost) and
// the game moves on. Null: no history.
TreeResult SearchTree(const CGame& game, const TreeSettings& settings, std::uint32_t seed,
                      const std::vector<std::uint64_t>* history);

// A position's key, as the search knows it: the board's pieces and the player
// to move. Equal positions have equal keys; different ones, different keys
// but for a chance of about one in 2^64.
std::uint64_t PositionKey(const CGame& game);

struct TreeDepthResult {
    std::int32_t value = 0;        // of the position for its player to move
    std::vector<ScoredMove> best;  // every root move of that value (a clone named by one source)
    // With rounds above 1: root moves searched with the window (threshold - 1,
    // threshold), the answer in `move.score`: at most threshold - 1 says the
    // value is at most that answer, at least threshold that it is at least it.
    struct Probe {
        ScoredMove move;
        std::int32_t threshold;
    };
    std::vector<Probe> probes;
    std::vector<ScoredMove> all;  // with rounds above 1: every root move with its exact value
    int depth = 0;                // plies of the deepest iteration finished
    std::uint64_t nodes = 0;      // positions visited
};

// The same search, iterative deepening and all, without node or time limit, to
// `depth` plies (or less, where the tree ends everywhere sooner or the end is
// decided): its root value and every best root move. With `rounds` above 1 the
// search is made that many times over on one table, the root moves in another
// order each time, and the last answers: as threads sharing a table would meet
// each other's entries; then every root move is searched with windows of one
// about values near the best (`probes`), and once more with a full window, on
// that table, for its exact value (`all`). For the tests, which compare it with a plain minimax
// of the same value.
TreeDepthResult SearchTreeToDepth(const CGame& game, const TreeSettings& settings, int depth,
                                  std::uint32_t seed = 1, int rounds = 1,
                                  const std::vector<std::uint64_t>* history = nullptr);
