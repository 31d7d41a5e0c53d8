#pragma once
// The working core behind CAISearch's three searches (ai/AISearch.h), played
// on the bit-set board of ai/BitBoard.h, the rules every search of ai/ uses.
//
// The position is loaded once into a board of the fewest words, and the
// whole search runs on it:
//   - a piece's destinations come from the board's masks in the order the
//     search lists them (source column, source row, destination column,
//     destination row); the score of a move needs only the mover's piece
//     gain, the pieces of others around the destination plus one for a
//     clone, so no move is played to score it;
//   - while it enumerates it keeps only the first beam width + 1 candidates
//     and the beam itself, never the whole list;
//   - the beam entries the lookahead plays are made and taken back in place,
//     with the hand-over of the rules; the buffers of each search level are
//     reused across the whole search.
// What the board does not know is kept here: the count of a flag that is no
// seated player's (40000, as GetPieceCount answers), the game's stored count
// table, from which the root's "before" count is read, and the search's own
// turn-cycle depth. Every answer equals that of the plain search that copies
// the game for each candidate; the tests hold that plain search and compare
// the two.
//
// The board serves games whose player to move is a seated player (a flag of
// one of its 2 to 4 seats), as the rules keep them; in any other game (only
// raw writes make one) the player to move has no candidate.

#include <cstdint>
#include <vector>

#include "ai/ScoredMove.h"
#include "game/Game.h"

// The parameters of one search (a skill profile and the searching player).
struct LookaheadParameters {
    std::uint8_t ownPlayer = 0;  // flag of the player the search is made for
    std::int32_t gainWeight = 0;
    std::int32_t replyWeight = 0;
    std::int32_t jumpWeight = 0;
    int depth = 0;      // lookahead still allowed, in turn cycles
    int beamWidth = 0;  // most candidates kept per position
};

// The answer of ListCandidates for `position`.
std::vector<ScoredMove> LookaheadCandidates(const CGame& position, const LookaheadParameters& parameters);
// The move Lookahead plays on `position`; IsNone when it returns the position
// unchanged (depth 0 or no candidate).
ScoredMove LookaheadMove(const CGame& position, const LookaheadParameters& parameters);
// The answer of ChooseMove(seed).
ScoredMove LookaheadChoice(const CGame& position, const LookaheadParameters& parameters, unsigned seed);
