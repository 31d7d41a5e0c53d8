// Turn order, passing over stuck players, the end of the game and the winner.

#include <gtest/gtest.h>

#include "game/Game.h"
#include "tools/common/Positions.h"

namespace {

// Plays the first legal move of the player to move, scanning sources and
// destinations in board order.
bool PlayFirstLegalMove(CGame& game) {
    for (int fx = 1; fx <= game.m_width; ++fx)
        for (int fy = 1; fy <= game.m_height; ++fy) {
            if (game.GetCell(fx, fy) != game.m_current) continue;
            for (int tx = fx - 1; tx <= fx + 1; ++tx)
                for (int ty = fy - 1; ty <= fy + 1; ++ty)
                    if (game.IsLegalMove(fx, fy, tx, ty)) return game.MakeMove(fx, fy, tx, ty) == 1;
        }
    return false;
}

}  // namespace

TEST(TurnOrder, FollowsTheFlagsAndWrapsAtThePlayerCount) {
    struct Case {
        std::uint8_t players;
        std::vector<std::uint8_t> order;
    };
    const Case cases[] = {{2, {1, 2, 1, 2, 1}}, {3, {1, 2, 4, 1, 2, 4}}, {4, {1, 2, 4, 8, 1, 2, 4, 8}}};
    for (const Case& c : cases) {
        CGame game = GameFromPicture({"1.......3", ".........", ".........", ".........", ".........",
                                      ".........", ".........", ".........", "4.......2"},
                                     c.players);
        for (std::uint8_t expected : c.order) {
            ASSERT_EQ(game.m_current, expected) << int(c.players);
            ASSERT_TRUE(PlayFirstLegalMove(game));
        }
    }
}

TEST(TurnOrder, StuckPlayersArePassedOverAndTheMoverMayMoveAgain) {
    // Player 2 is walled in by blocked cells; player 3 can move.
    CGame game = GameFromPicture({"2##...", "###...", "###...", "......", "......", "1....3"}, 3);
    ASSERT_TRUE(PlayFirstLegalMove(game));
    EXPECT_EQ(game.m_current, CELL_P3);
    // Only player 1 can move: it moves again and again.
    CGame alone = GameFromPicture({"2##...", "###...", "###...", "......", "......", "1....."}, 2);
    ASSERT_TRUE(PlayFirstLegalMove(alone));
    EXPECT_EQ(alone.m_current, CELL_P1);
    EXPECT_EQ(alone.m_gameOver, 0);
    ASSERT_TRUE(PlayFirstLegalMove(alone));
    EXPECT_EQ(alone.m_current, CELL_P1);
}

TEST(EndOfGame, EndsInExactlyTheThreeSituations) {
    struct Case {
        const char* name;
        std::vector<std::string> board;
        std::uint8_t players;
        int fx, fy, tx, ty;
        std::uint8_t winner;
    };
    const Case cases[] = {
        // The last empty cell is filled.
        {"board full", {"1122", "1122", "1122", "11.2"}, 2, 2, 4, 3, 4, 1},
        // Every other player's last pieces are converted, empty cells remain.
        {"others wiped out", {"12..", "3...", "....", "...."}, 3, 1, 1, 2, 2, 1},
        // Empty cells remain but nobody can reach one.
        {"nobody can move", {"1.####", "######", "######", "#####.", "######", "2#####"}, 2, 1, 1, 2, 1, 1},
    };
    for (const Case& c : cases) {
        CGame game = GameFromPicture(c.board, c.players);
        const std::uint8_t mover = game.m_current;
        ASSERT_EQ(game.MakeMove(c.fx, c.fy, c.tx, c.ty), 1) << c.name;
        EXPECT_EQ(game.m_gameOver, 1) << c.name;
        EXPECT_EQ(game.m_current, mover) << c.name;
        EXPECT_EQ(game.GetWinner(), c.winner) << c.name;
        EXPECT_TRUE(game.IsConsistent()) << c.name;
    }
}

TEST(Winner, StrictlyMostPiecesWinsElseATie) {
    struct Case {
        std::vector<std::uint16_t> counts;
        std::uint8_t winner;
    };
    const Case cases[] = {{{5, 5, 3}, 0}, {{3, 5, 5}, 0},    {{0, 0, 4}, 4},    {{7, 2}, 1},
                          {{0, 0}, 0},    {{1, 2, 3, 4}, 8}, {{4, 1, 4, 5}, 8}, {{5, 1, 4, 5}, 0}};
    for (const Case& c : cases) {
        CGame game;
        game.Reset(7, 7, static_cast<std::uint8_t>(c.counts.size()));
        game.m_pieceCounts = c.counts;
        EXPECT_EQ(game.GetWinner(), c.winner) << c.counts.size() << " players";
    }
}

TEST(RecountPieces, CountsOnlySeatedPlayers) {
    CGame game = GameFromPicture({"1234", "....", "....", "...."}, 4);
    game.SetCell(2, 2, CELL_P4);  // raw write: not counted until a recount
    EXPECT_EQ(game.GetPieceCount(CELL_P4), 1);
    game.RecountPieces();
    EXPECT_EQ(game.GetPieceCount(CELL_P4), 2);
    ASSERT_EQ(game.SetPlayerCount(2), 2);
    game.SetCell(3, 3, CELL_P3);  // a cell of an unseated player counts for nobody
    game.RecountPieces();
    EXPECT_EQ(game.m_pieceCounts, (std::vector<std::uint16_t>{1, 1}));
    EXPECT_EQ(game.GetWinner(), 0);
}
