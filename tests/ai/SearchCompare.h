#pragma once
// Setting up and comparing searches in the computer-player tests.

#include <cstdint>
#include <ostream>
#include <vector>

#include "ai/AISearch.h"
#include "ai/SkillProfiles.h"
#include "game/Game.h"

// A search of `game` for the player `own`, with the given profile.
inline CAISearch SearchFor(const CGame& game, const SkillProfile& profile, std::uint8_t own) {
    CAISearch search;
    ApplyProfile(search, profile);
    static_cast<CGame&>(search) = game;
    search.m_ownPlayer = own;
    return search;
}

// Every field of the game: record (seats and board), counts, player to move, end flag.
inline bool SamePosition(const CGame& a, const CGame& b) {
    std::vector<std::uint8_t> ra(3 + 2 * 4 + 32 * 32 + 16), rb(ra.size());
    const auto la = a.WriteGameRecord(ra.data());
    const auto lb = b.WriteGameRecord(rb.data());
    ra.resize(la);
    rb.resize(lb);
    return ra == rb && a.m_pieceCounts == b.m_pieceCounts && a.m_current == b.m_current &&
           a.m_gameOver == b.m_gameOver;
}

inline std::ostream& operator<<(std::ostream& out, const ScoredMove& m) {
    return out << "(" << int(m.fromX) << "," << int(m.fromY) << ")->(" << int(m.toX) << "," << int(m.toY)
               << ") score " << m.score;
}
