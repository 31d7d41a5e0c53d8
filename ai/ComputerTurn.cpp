// CGame::MakeComputerMove lives with the computer player, so that the rules
// library does not depend on the search.

#include "ai/AISearch.h"
#include "ai/SkillProfiles.h"
#include "game/Game.h"

bool CGame::MakeComputerMove() {
    // 1. Only for a computer player.
    if (GetPlayerKind(m_current) != PK_COMPUTER) return false;
    // 2.-4. A fresh search with the player's profile and a copy of this game.
    CAISearch search;
    ApplyProfile(search, ProfileForLevel(GetPlayerLevel(m_current)));
    static_cast<CGame&>(search) = *this;
    search.m_ownPlayer = m_current;
    // 5. Nothing to play when the player to move has no legal move.
    const ScoredMove move = search.ChooseMove();
    if (move.IsNone()) return false;
    // 6. Only this changes the live game.
    return MakeMove(move.fromX, move.fromY, move.toX, move.toY) == 1;
}
