// The match runner's reference seats: their alpha-beta search against a
// plain minimax over every legal move, exact values on many positions.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "ai/TreeSearch.h"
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

TEST(ReferenceSearch, ASeatBehindMovingAloneEndsTheGameInsteadOfGoingRound) {
    // From a capped match game: player 1 is ahead 25 to 23 and cannot reach
    // the last empty cell, so only player 2 moves; filling the cell ends the
    // game lost, so a seat that knows nothing of the game's positions jumps
    // into and out of it for ever.
    const CGame start = GameFromPicture(
        {"222222.", "2222222", "1122222", "1111222", "1111111", "2111111", "2111111"}, 2, CELL_P2);
    for (const bool knowing : {false, true}) {
        CGame game = start;
        std::vector<std::uint64_t> history;
        int moves = 0;
        for (; moves < 60 && game.m_gameOver == 0; ++moves) {
            const ScoredMove m = ReferenceMove(game, 8, nullptr, knowing ? &history : nullptr);
            ASSERT_FALSE(m.IsNone());
            history.push_back(PositionKey(game));
            ASSERT_EQ(game.MakeMove(m.fromX, m.fromY, m.toX, m.toY), 1);
        }
        if (!knowing) {
            EXPECT_EQ(game.m_gameOver, 0) << "the position no longer traps a seat without history";
            continue;
        }
        EXPECT_EQ(game.m_gameOver, 1) << "after " << moves << " moves\n"
                                      << ::testing::PrintToString(PictureOf(game));
        EXPECT_EQ(game.GetWinner(), CELL_P1);
    }
}

TEST(ReferenceSearch, EveryMoveIntoAnEarlierPositionStillGivesTheBestOfThem) {
    // When each move brings back a position of the game, the seat plays as
    // if it knew none of them.
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        CGame game;
        game.Reset(5, 5, static_cast<std::uint8_t>(2 + round % 3));
        PlaceOpeningPieces(game);
        for (int i = 0; i < round && game.m_gameOver == 0; ++i)
            if (!PlayRandomMove(game, rng)) break;
        if (game.m_gameOver != 0) continue;
        std::vector<std::uint64_t> history;
        for (const BoardMove& m : ListLegalMoves(game)) {
            CGame next = game;
            next.MakeMove(m.fromX, m.fromY, m.toX, m.toY);
            history.push_back(PositionKey(next));
        }
        EXPECT_EQ(ReferenceMove(game, 2, nullptr, &history), ReferenceMove(game, 2)) << "round " << round;
        // With one of them left out, that one is played.
        const ScoredMove plain = ReferenceMove(game, 2);
        std::vector<std::uint64_t> others;
        for (const BoardMove& m : ListLegalMoves(game)) {
            CGame next = game;
            next.MakeMove(m.fromX, m.fromY, m.toX, m.toY);
            const std::uint64_t key = PositionKey(next);
            if (!(m.toX == plain.toX && m.toY == plain.toY)) others.push_back(key);
        }
        const ScoredMove left = ReferenceMove(game, 2, nullptr, &others);
        EXPECT_EQ(left.toX, plain.toX) << "round " << round;
        EXPECT_EQ(left.toY, plain.toY) << "round " << round;
    }
}

}  // namespace
