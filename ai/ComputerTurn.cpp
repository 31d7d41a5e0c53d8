// CGame::MakeComputerMove lives with the computer player, so that the rules
// library does not depend on the search.

#include "ai/AISearch.h"
#include "ai/SkillProfiles.h"
#include "game/Game.h"

ScoredMove ChooseComputerMove(const CGame& game) {
    // 1. Only for a computer player.
    if (game.GetPlayerKind(game.m_current) != PK_COMPUTER) return {};
    // 2.-4. A fresh search with the player's profile and a copy of the game.
    CAISearch search;
    ApplyProfile(search, ProfileForLevel(game.GetPlayerLevel(game.m_current)));
    static_cast<CGame&>(search) = game;
    search.m_ownPlayer = game.m_current;
    // 5. No move when the player to move has no legal move.
    return search.ChooseMove();
}

bool CGame::MakeComputerMove() {
    const ScoredMove move = ChooseComputerMove(*this);
    if (move.IsNone()) return false;
    // 6. Only this changes the live game.
    return MakeMove(move.fromX, move.fromY, move.toX, move.toY) == 1;
}
