// The match runner's reference seats: their alpha-beta search against a
// plain minimax over every legal move, exact values on many positions.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "game/Game.h"
#include "tools/common/Positions.h"
#include "tools/match/ReferenceSearch.h"

namespace {

constexpr std::int32_t kWin = 1000000;

// Material for `own`: its pieces minus all the others'; a finished game a
// win or loss by the ply it ended at, a tie 0.
std::int32_t Leaf(const CGame& game, std::uint8_t own, int ply) {
    if (game.m_gameOver != 0) {
        const std::uint8_t winner = game.GetWinner();
        return winner == 0 ? 0 : winner == own ? kWin - ply : -kWin + ply;
    }
    std::int32_t value = 0;
    for (std::uint16_t n = 1; n <= game.m_playerCount; ++n)
        value += (NumberToFlag(n) == own ? 1 : -1) * static_cast<std::int32_t>(game.m_pieceCounts[n - 1]);
    return value;
}

// Plain minimax (paranoid with more players) over every legal move, each
// clone of a cell on its own, no pruning.
std::int32_t Minimax(const CGame& game, std::uint8_t own, int depth, int ply) {
    if (game.m_gameOver != 0 || depth == 0) return Leaf(game, own, ply);
    const std::vector<BoardMove> moves = ListLegalMoves(game);
    if (moves.empty()) return Leaf(game, own, ply);
    const bool maximising = game.m_current == own;
    std::int32_t best = maximising ? -2 * kWin : 2 * kWin;
    for (const BoardMove& m : moves) {
        CGame next = game;
        next.MakeMove(m.fromX, m.fromY, m.toX, m.toY);
        const std::int32_t value = Minimax(next, own, depth - 1, ply + 1);
        best = maximising ? std::max(best, value) : std::min(best, value);
    }
    return best;
}

TEST(ReferenceSearch, ValuesAndMovesAreThoseOfPlainMinimax) {
    std::mt19937 rng(29);
    int positions = 0;
    for (int round = 0; round < 240; ++round) {
        const auto width = static_cast<std::uint8_t>(4 + round % 4);
        const auto height = static_cast<std::uint8_t>(4 + (round / 4) % 3);
        const auto players = static_cast<std::uint8_t>(2 + round % 3);
        CGame game;
        game.Reset(width, height, players);
        if (round % 5 == 0) game.EditCell(2, 3, CELL_BLOCKED);
        PlaceOpeningPieces(game);
        const int plies = std::uniform_int_distribution<int>(0, width * height)(rng);
        for (int i = 0; i < plies && game.m_gameOver == 0; ++i)
            if (!PlayRandomMove(game, rng)) break;
        if (game.m_gameOver != 0) continue;
        const int depth = 1 + round % (width * height <= 20 ? 4 : 3);
        SCOPED_TRACE(::testing::Message() << "round " << round << ", depth " << depth);
        const ScoredMove move = ReferenceMove(game, depth);
        ASSERT_FALSE(move.IsNone());
        const std::int32_t value = Minimax(game, game.m_current, depth, 0);
        EXPECT_EQ(move.score, value);
        // The move played is one of the best.
        CGame after = game;
        ASSERT_EQ(after.MakeMove(move.fromX, move.fromY, move.toX, move.toY), 1);
        EXPECT_EQ(Minimax(after, game.m_current, depth - 1, 1), value);
        ++positions;
    }
    EXPECT_GE(positions, 150);
}

TEST(ReferenceSearch, SameMoveEveryTimeAndNoMoveWhenThereIsNone) {
    CGame game;
    game.Reset(7, 7, 3);
    PlaceOpeningPieces(game);
    const ScoredMove first = ReferenceMove(game, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ReferenceMove(game, 3), first);
    const CGame stuck = GameFromPicture({"1#2.", "##2.", "22#.", "...."}, 2);
    EXPECT_TRUE(ReferenceMove(stuck, 2).IsNone());
}

}  // namespace
