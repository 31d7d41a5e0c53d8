#pragma once
// CAISearch: the computer player's search, and ScoredMove, the move it scores.
//
// How it works. A CAISearch is a copy of the game plus six search parameters
// (the skill profile). ListCandidates walks the pieces of the player to move
// column by column, and for each piece its 24 destinations two cells around in
// the same order; every legal move is scored by the change of the mover's piece
// count it causes (a clone adds one, every converted piece one more) times the
// gain weight, plus the jump weight for a jump. The list is then cut to a beam
// of at most m_beamWidth entries: a candidate enters only when it scores higher
// than every candidate before it, and a full beam overwrites its oldest entry.
// Lookahead plays each beam entry and lets the next player reply the same way,
// recursively, until the turn has come round to the searching player m_depth
// times; each move's value is its score plus the reply weight times the change
// of its mover's piece count from right after the move to the end of the
// modelled replies (the pieces the replies take count against the move), and
// the best value (the earlier on ties) is the reply modelled. ChooseMove refines
// every root beam entry that way and picks the best, breaking ties with a
// generator of its own seeded from the search clock (real time unless a test
// replaces it, see ai/SearchClock.h). The results are those of a search that copies the game for
// every candidate and runs the complete turn hand-over each time; this one gets
// them without the copies: it works on a flat padded board, computes the piece
// gain of a destination from a 3 x 3 box sum of the enemy pieces around it,
// keeps only the beam while it enumerates, and plays the few beam entries on
// reused buffers with incremental piece counts (see ai/SearchEngine.h).

#include <atomic>
#include <cstdint>
#include <vector>

#include "game/Game.h"

// One candidate move and its score; the coordinates go to MakeMove in this order.
// A move whose coordinates are all 0 is no move (ChooseMove without candidates).
struct ScoredMove {
    std::uint8_t fromX = 0;
    std::uint8_t fromY = 0;
    std::uint8_t toX = 0;
    std::uint8_t toY = 0;
    std::int32_t score = 0;

    bool IsNone() const { return fromX == 0; }
    bool operator==(const ScoredMove&) const = default;
};

class CAISearch : public CGame {
public:
    // The default game (7 x 7, two players) and all six parameters 0.
    CAISearch();

    // --- search ----------------------------------------------------------------------
    // Every legal move of the player to move (m_current), scored, in enumeration
    // order (source column, source row, destination column, destination row), cut
    // to the beam when there are more than m_beamWidth. Empty when the player to
    // move has no legal move. Precondition: m_beamWidth >= 1 (a smaller width
    // gives an empty list whenever there is more than that many moves).
    std::vector<ScoredMove> ListCandidates() const;

    // The position right after the move the player to move would choose with the
    // lookahead of the remaining m_depth turn cycles; an unchanged copy of the
    // position when m_depth is 0 or the player to move has no move.
    CGame Lookahead() const;

    // The move of the player to move with its final score: ChooseMove(seed) with
    // the search clock's reading (ai/SearchClock.h) as the seed.
    ScoredMove ChooseMove() const;
    // The same with a given seed of the tie-break's own generator (std::mt19937,
    // one draw per tie, odd: the later move). No move (IsNone) when there is no
    // candidate.
    ScoredMove ChooseMove(unsigned seed) const;

    // --- parameters (a skill profile, ai/SkillProfiles.h) ------------------------------
    std::uint8_t m_ownPlayer = 0;    // flag of the player the search is made for
    std::int32_t m_gainWeight = 0;   // times the mover's piece-count change of a move
    std::int32_t m_replyWeight = 0;  // times the mover's count change across the replies
    std::int32_t m_jumpWeight = 0;   // added to the score of every jump
    std::int8_t m_depth = 0;         // lookahead still allowed, in turn cycles
    std::int16_t m_beamWidth = 0;    // most candidates kept per position
};

// How ChooseComputerMove searches, for tools and tests.
struct SearchOptions {
    // The random tie-breaks' seed; when not `seeded`, the search clock's reading
    // (ai/SearchClock.h).
    bool seeded = false;
    std::uint32_t seed = 0;
    // Levels 4 and 8: the positions the tree search may visit; 0 the level's own.
    std::uint64_t nodeLimit = 0;
    // Levels 4 and 8: false drops the wall-clock cap, so that the node limit
    // alone stops the search and a seed repeats a move exactly on any machine
    // (so does a search clock other than the real one, ai/SearchClock.h).
    bool wallClock = true;
    // Levels 4 and 8: the evaluation's weights (ai/TreeSearch.h) in place of
    // the level's own when 0 or above, for tuning by self-play.
    std::int32_t libertyWeight = -1;
    std::int32_t exposureWeight = -1;
    // Levels 4 and 8: raised by another thread, it ends the search within a
    // few milliseconds with the best move found so far (ai/TreeSearch.h).
    const std::atomic<bool>* stop = nullptr;
    // Levels 4 and 8: the search threads; 0 the level's own (one).
    int threads = 0;
    // Levels 4 and 8 as the window plays them: while the wall-clock cap is
    // in force (wallClock and the real search clock), it alone stops the
    // search, so that the level thinks for its whole think time on any
    // machine and any number of threads; the node limit (unless nodeLimit
    // names one) is lifted. Without the cap the node limit stops it as ever.
    bool thinkTimeAlone = false;
    // Levels 4 and 8: where the positions the tree search visited are
    // written, when not null (left alone for the other levels).
    std::uint64_t* nodesVisited = nullptr;
    // Levels 4 and 8: the keys (PositionKey, ai/TreeSearch.h) of the positions
    // the game has been through, so that a player ahead does not repeat one;
    // null for none. Read during the call only.
    const std::vector<std::uint64_t>* history = nullptr;
};

// The move the computer player to move in `game` would make now (what
// CGame::MakeComputerMove plays), by its level's search (ai/SkillProfiles.h)
// on a copy of `game`: levels 1 and 2 (and unknown bytes) a profile of
// CAISearch, levels 4 and 8 the tree search of ai/TreeSearch.h within the
// level's node limit and wall-clock cap. No move (IsNone) when the player to
// move is not a computer player or has no legal move. Uses no state shared
// with anything else (but the search clock when not seeded), so it may run on
// any thread.
ScoredMove ChooseComputerMove(const CGame& game);
ScoredMove ChooseComputerMove(const CGame& game, const SearchOptions& options);
