#pragma once
// The skills of the computer player and the New Game seat choices.
//
// Level 1 ("AI: Bad") plays the greedy profile: the first move with the highest
// immediate gain in pieces. Level 2 ("AI: OK"), and every level byte but 1, 4
// and 8 (a value read from a file that the dialog never writes), plays the
// lookahead profile: jumps cost 200, and the five beam candidates are refined
// over one full turn cycle, the pieces the replies take counting against the
// move. Levels 4 ("AI: Good") and 8 ("AI: Awesome") play the game-tree search
// of ai/TreeSearch.h, Awesome for nearly the whole two seconds of its wait
// and on several threads, Good for a tenth of that on one.

#include <cstdint>

#include "ai/TreeSearch.h"

class CAISearch;

struct SkillProfile {
    std::int32_t gainWeight;
    std::int32_t replyWeight;
    std::int32_t jumpWeight;
    std::int8_t depth;
    std::int16_t beamWidth;
};

inline constexpr SkillProfile PROFILE_GREEDY{100, 0, 0, 0, 1};
inline constexpr SkillProfile PROFILE_LOOKAHEAD{100, 100, -200, 1, 5};

// PROFILE_GREEDY for level 1, PROFILE_LOOKAHEAD for any other level (the
// profile search that levels 4 and 8 would play if they had no tree search).
const SkillProfile& ProfileForLevel(std::uint8_t level);

// The tree search of levels 4 and 8: a think time (the wall-clock cap, which
// alone stops the search in the window) and a node limit (which alone stops
// it in runs that must repeat, see SearchOptions). A computer player's move
// lands 2000 ms after its turn came; it thinks from the turn's start, so
// "AI: Awesome" thinks until shortly before then and "AI: Good" for a tenth
// of that. Each node limit is about what one thread of the development
// machine visits in the level's think time (the median per move over
// two-player games on 7 x 7 and 8 x 8, `kelpwick-match --clock --nodes
// 1000000000,1000000000 --seats 4,8 ...`, its "nodes per move" figure), so
// that a node-limited match measures the strength that people meet. Measured
// on 15 cores shared with other work (load about 8; one thread, 3 games of
// 60 moves each size), with the search on the bit-set board: "AI: Good"
// 850,688 and 755,584 positions in 190 ms, "AI: Awesome" 8,123,776 and
// 7,814,784 in 1900 ms (before that board, 211,328 / 200,576 and 2,092,160 /
// 1,962,880); a faster search wants them measured again.
inline constexpr int THINK_MS_AWESOME = 1900;
inline constexpr int THINK_MS_GOOD = THINK_MS_AWESOME / 10;
inline constexpr TreeSettings TREE_GOOD{800000, THINK_MS_GOOD, 64, 5, 10, 16};
// With three or four players "AI: Awesome" searches every player's move in
// the game's turn order, each opponent playing what does it most harm
// (TreeSettings::turnOrder); "AI: Good" keeps the best-reply search.
// Measured with Awesome in every seat in turn, 4 opening plies, its wins at
// the levels' own node limits on 8 x 8 (with the table below): against Good
// 14/30 (3 players) and 12/40 (4), against Bad 29/30 and 34/40; with the
// best-reply search and one entry a slot, 13/40 against three Good (4
// players, other seeds).
// Its transposition table keeps four entries a bucket (TreeSettings::tableWays,
// see ai/TreeSearch.h): at its node limit on one thread, 6 % (7 x 7) and 10 %
// (8 x 8) fewer positions to finish depth 7 than one entry a slot, at the
// same 2^18 entries (4 MB); "AI: Good" keeps one entry a slot.
inline constexpr TreeSettings TREE_AWESOME = [] {
    TreeSettings settings{8000000, THINK_MS_AWESOME, 64, 5, 10, 18};
    settings.turnOrder = true;
    settings.tableWays = 4;
    return settings;
}();

// The search threads of a level's tree search in the window, on a machine
// with `cores` processors (std::thread::hardware_concurrency, 0 when it is
// not known): "AI: Awesome" takes every core but one, at most 8, and one
// thread when there are only one or two; every other level takes one.
int SearchThreadsForLevel(std::uint8_t level, unsigned cores);

// &TREE_GOOD for level 4, &TREE_AWESOME for level 8, nullptr for every other
// level (those play a profile).
const TreeSettings* TreeSettingsForLevel(std::uint8_t level);

// Writes the five parameters of `profile` into `search` (m_ownPlayer is left alone).
void ApplyProfile(CAISearch& search, const SkillProfile& profile);

// Seat combo index of the New Game dialog to the seat's kind and level:
// 0 "Human" (1, 0), 1 "AI: Bad" (2, 1), 2 "AI: OK" (2, 2), 3 "AI: Good" (2, 4),
// 4 "AI: Awesome" (2, 8): true. Any other index, -1 (no selection) included,
// gives a human seat (1, 0) and false. The outputs are written in every case.
bool DecodeSeatChoice(int index, std::uint8_t& kind, std::uint8_t& level);
