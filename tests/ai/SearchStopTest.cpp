// The stop flag of the tree search: a search no longer wanted, or one that
// must answer now, ends with a legal move however large its budget.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ai/AISearch.h"
#include "ai/SkillProfiles.h"
#include "ai/TreeSearch.h"
#include "game/Game.h"
#include "game/Opening.h"

namespace {

bool Plays(const CGame& game, const ScoredMove& m) {
    CGame copy = game;
    return !m.IsNone() && copy.MakeMove(m.fromX, m.fromY, m.toX, m.toY) == 1;
}

CGame Opening(std::uint8_t size, std::uint8_t players, std::uint8_t level) {
    CGame game;
    game.Reset(size, size, players);
    PlaceOpeningPieces(game);
    for (std::uint16_t n = 1; n <= players; ++n) game.SetPlayer(NumberToFlag(n), PK_COMPUTER, level);
    return game;
}

TEST(SearchStop, TheFlagEndsASearchThatNoLimitWouldEndWithALegalMove) {
    // No node limit, no clock, every ply to the deepest: only the flag ends
    // these searches (a search that does not look at it runs for hours).
    for (const CGame& game : {Opening(8, 2, 8), Opening(32, 4, 8)}) {
        SCOPED_TRACE(int(game.m_width));
        TreeSettings settings = TREE_AWESOME;
        settings.nodeLimit = 0;
        settings.timeLimitMs = 0;
        std::atomic<bool> stop{false};
        settings.stop = &stop;
        TreeResult result;
        std::thread search([&] { result = SearchTree(game, settings, 1); });
        stop.store(true);
        search.join();
        EXPECT_TRUE(Plays(game, result.move));
        EXPECT_LT(result.depth, settings.maxDepth);
        // Raised before the search begins: it answers a legal move all the same.
        const TreeResult early = SearchTree(game, settings, 1);
        EXPECT_TRUE(Plays(game, early.move));
    }
}

TEST(SearchStop, ChooseComputerMoveHandsTheFlagToLevelsFourAndEight) {
    for (std::uint8_t level : {std::uint8_t(4), std::uint8_t(8)}) {
        SCOPED_TRACE(int(level));
        const CGame game = Opening(16, 4, level);
        std::atomic<bool> stop{false};
        SearchOptions options;
        options.seeded = true;
        options.wallClock = false;
        options.nodeLimit = 4000000000ull;
        options.stop = &stop;
        ScoredMove move;
        std::thread search([&] { move = ChooseComputerMove(game, options); });
        stop.store(true);
        search.join();
        EXPECT_TRUE(Plays(game, move));
    }
}

}  // namespace
