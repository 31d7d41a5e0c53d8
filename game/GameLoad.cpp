// Applying a game file to a live game.

#include "game/GameLoad.h"

#include <cassert>

#include "game/Game.h"
#include "game/GameFile.h"

namespace {

// The end-of-game tests and the hand-over of the turn for a position that was
// loaded rather than reached by a move.
void SettleLoadedGame(CGame& game) {
    game.RecountPieces();
    int playersWithPieces = 0;
    for (std::uint16_t count : game.m_pieceCounts)
        if (count > 0) ++playersWithPieces;
    bool anyCanMove = false;
    for (std::uint16_t n = 1; n <= game.m_playerCount; ++n)
        if (game.CanMove(NumberToFlag(n))) anyCanMove = true;
    if (!game.AnyCellHolds(CELL_EMPTY) || playersWithPieces < 2 || !anyCanMove) {
        game.m_gameOver = 1;
        return;
    }
    game.m_gameOver = 0;
    // Some player can move, so this stops within one round of the turn order.
    while (!game.CanMove(game.m_current))
        game.m_current = NextInTurnOrder(game.m_current, game.m_playerCount);
}

}  // namespace

LoadResult ApplyGameFile(CGame& game, const std::uint8_t* data, std::size_t count) {
    if (count > MAX_GAME_FILE) return LoadResult::TooLarge;
    const CGame before = game;
    if (!ParseFileChunks(game, data, count)) {
        game = before;
        return LoadResult::Invalid;
    }
    SettleLoadedGame(game);
    assert(game.IsConsistent());
    return LoadResult::Loaded;
}
