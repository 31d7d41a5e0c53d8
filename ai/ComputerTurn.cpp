// CGame::MakeComputerMove lives with the computer player, so that the rules
// library does not depend on the search.

#include "ai/AISearch.h"
#include "ai/SearchClock.h"
#include "ai/SkillProfiles.h"
#include "ai/TreeSearch.h"
#include "game/Game.h"

ScoredMove ChooseComputerMove(const CGame& game) { return ChooseComputerMove(game, SearchOptions{}); }

ScoredMove ChooseComputerMove(const CGame& game, const SearchOptions& options) {
    // 1. Only for a computer player.
    if (game.GetPlayerKind(game.m_current) != PK_COMPUTER) return {};
    const std::uint8_t level = game.GetPlayerLevel(game.m_current);
    const auto seed = options.seeded ? options.seed : static_cast<std::uint32_t>(SearchClockNow());
    // 2. The two strongest levels: the tree search within the level's budget.
    if (const TreeSettings* tree = TreeSettingsForLevel(level)) {
        TreeSettings settings = *tree;
        if (options.nodeLimit > 0) settings.nodeLimit = options.nodeLimit;
        // A test's clock in place of the real one wants repeatable moves.
        if (!options.wallClock || !SearchClockIsReal())
            settings.timeLimitMs = 0;
        else if (options.thinkTimeAlone && options.nodeLimit == 0)
            settings.nodeLimit = 0;
        if (options.libertyWeight >= 0) settings.libertyWeight = options.libertyWeight;
        if (options.exposureWeight >= 0) settings.exposureWeight = options.exposureWeight;
        if (options.threads > 0) settings.threads = options.threads;
        settings.stop = options.stop;
        const TreeResult result = SearchTree(game, settings, seed, options.history);
        if (options.nodesVisited != nullptr) *options.nodesVisited = result.nodes;
        return result.move;
    }
    // 3. The others: a fresh search with the level's profile and a copy of the game.
    CAISearch search;
    ApplyProfile(search, ProfileForLevel(level));
    static_cast<CGame&>(search) = game;
    search.m_ownPlayer = game.m_current;
    // 4. No move when the player to move has no legal move.
    return search.ChooseMove(seed);
}

bool CGame::MakeComputerMove() {
    const ScoredMove move = ChooseComputerMove(*this);
    if (move.IsNone()) return false;
    // 6. Only this changes the live game.
    return MakeMove(move.fromX, move.fromY, move.toX, move.toY) == 1;
}
