#pragma once
// The two skill profiles of the computer player and the New Game seat choices.
//
// Level 1 ("AI: Bad") plays the greedy profile: the first move with the highest
// immediate gain in pieces. Every other level byte (2, 4 and 8 from the dialog,
// and any odd value read from a file) plays the lookahead profile: jumps cost
// 200, and the five beam candidates are refined over one full turn cycle.

#include <cstdint>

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

// PROFILE_GREEDY for level 1, PROFILE_LOOKAHEAD for any other level.
const SkillProfile& ProfileForLevel(std::uint8_t level);

// Writes the five parameters of `profile` into `search` (m_ownPlayer is left alone).
void ApplyProfile(CAISearch& search, const SkillProfile& profile);

// Seat combo index of the New Game dialog to the seat's kind and level:
// 0 "Human" (1, 0), 1 "AI: Bad" (2, 1), 2 "AI: OK" (2, 2), 3 "AI: Good" (2, 4),
// 4 "AI: Awesome" (2, 8): true. Any other index, -1 (no selection) included,
// gives a human seat (1, 0) and false. The outputs are written in every case.
bool DecodeSeatChoice(int index, std::uint8_t& kind, std::uint8_t& level);
