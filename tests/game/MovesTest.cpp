// Clones, jumps, captures, refusals, and IsLegalMove against MakeMove.

#include <gtest/gtest.h>

#include "game/Game.h"
#include "tools/common/Positions.h"

TEST(MakeMove, OffsetsDecideBetweenCloneJumpAndRefusal) {
    struct Case {
        int dx, dy;
        const char* kind;
    };  // kind: clone, jump, refused
    const Case cases[] = {{1, -1, "clone"}, {0, 1, "clone"},   {-1, -1, "clone"},  {1, 1, "clone"},
                          {2, 0, "jump"},   {0, -2, "jump"},   {2, 1, "jump"},     {-2, 2, "jump"},
                          {2, 2, "jump"},   {3, 0, "refused"}, {0, -3, "refused"}, {3, 3, "refused"},
                          {0, 0, "refused"}};
    for (const Case& c : cases) {
        CGame game =
            GameFromPicture({"......2", ".......", ".......", "...1...", ".......", ".......", "......."}, 2);
        const CGame before = game;
        const std::uint8_t made = game.MakeMove(4, 4, 4 + c.dx, 4 + c.dy);
        const std::string kind = c.kind;
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        if (kind == "refused") {
            EXPECT_EQ(made, 0);
            EXPECT_EQ(game, before);
            continue;
        }
        ASSERT_EQ(made, 1);
        EXPECT_EQ(game.GetCell(4 + c.dx, 4 + c.dy), CELL_P1);
        EXPECT_EQ(game.GetCell(4, 4), kind == "clone" ? CELL_P1 : CELL_EMPTY);
        EXPECT_EQ(game.GetPieceCount(CELL_P1), kind == "clone" ? 2 : 1);
        EXPECT_EQ(game.m_current, CELL_P2);
        EXPECT_TRUE(game.IsConsistent());
    }
}

TEST(MakeMove, RefusesWithoutChangingAnything) {
    CGame game =
        GameFromPicture({"1#2....", ".......", "..3....", ".......", ".......", ".......", "......."}, 3);
    struct Case {
        std::uint8_t fx, fy, tx, ty;
        const char* why;
    };
    const Case cases[] = {{1, 1, 2, 1, "destination blocked"},
                          {1, 1, 3, 1, "destination holds a piece"},
                          {3, 1, 4, 1, "source is another player's"},
                          {2, 1, 2, 2, "source is blocked"},
                          {4, 4, 4, 5, "source is empty"},
                          {0, 1, 1, 2, "source off the board"},
                          {1, 1, 0, 1, "destination off the board"},
                          {1, 1, 1, 8, "destination below the board"},
                          {1, 1, 1, 1, "same cell"},
                          {1, 1, 4, 1, "three cells away"},
                          {1, 1, 255, 255, "wraps around"}};
    for (const Case& c : cases) {
        const CGame before = game;
        EXPECT_EQ(game.MakeMove(c.fx, c.fy, c.tx, c.ty), 0) << c.why;
        EXPECT_EQ(game, before) << c.why;
    }
}

TEST(MakeMove, ConvertsEveryOtherPlayersPieceInTheBlockAndNothingElse) {
    // Player 1 clones from (2,1) to (2,2): the three player 2 pieces in the
    // block turn, the blocked cell stays, player 3 outside the block stays.
    CGame game = GameFromPicture({"21..", "#...", ".22.", "...3"}, 3);
    ASSERT_EQ(game.MakeMove(2, 1, 2, 2), 1);
    EXPECT_EQ(PictureOf(game), (std::vector<std::string>{"11..", "#1..", ".11.", "...3"}));
    EXPECT_EQ(game.GetPieceCount(CELL_P1), 5);
    EXPECT_EQ(game.GetPieceCount(CELL_P2), 0);
    EXPECT_EQ(game.GetPieceCount(CELL_P3), 1);
    EXPECT_EQ(game.m_current, CELL_P3);  // player 2 has nothing left and is passed over
}

TEST(MakeMove, CapturesThePiecesOfEveryOtherPlayer) {
    // Every mover against every other player of a four-player game: the mover
    // clones from (1,3) to (2,3); the captured player's pieces at (3,2) and
    // (3,4) turn, its piece at (6,6) outside the block and the blocked cell
    // at (1,2) stay.
    for (std::uint16_t mover = 1; mover <= 4; ++mover) {
        for (std::uint16_t captured = 1; captured <= 4; ++captured) {
            if (captured == mover) continue;
            std::vector<std::string> rows(6, "......");
            const char m = static_cast<char>('0' + mover), c = static_cast<char>('0' + captured);
            rows[2][0] = m;
            rows[1][2] = c;
            rows[3][2] = c;
            rows[5][5] = c;
            rows[1][0] = '#';
            CGame game = GameFromPicture(rows, 4, NumberToFlag(mover));
            ASSERT_EQ(game.MakeMove(1, 3, 2, 3), 1) << mover << " takes " << captured;
            std::vector<std::string> expected(6, "......");
            expected[2][0] = m;
            expected[2][1] = m;
            expected[1][2] = m;
            expected[3][2] = m;
            expected[5][5] = c;
            expected[1][0] = '#';
            EXPECT_EQ(PictureOf(game), expected) << mover << " takes " << captured;
            EXPECT_EQ(game.GetPieceCount(NumberToFlag(mover)), 4) << mover << " takes " << captured;
            EXPECT_EQ(game.GetPieceCount(NumberToFlag(captured)), 1) << mover << " takes " << captured;
        }
    }
}

TEST(MakeMove, CornerMovesConvertOnlyCellsOnTheBoardAndJumpsLeaveTheirSource) {
    CGame game = GameFromPicture({"..2.", "..22", ".1..", "...."}, 2);
    ASSERT_EQ(game.MakeMove(2, 3, 4, 1), 1);  // jump into the top-right corner
    EXPECT_EQ(PictureOf(game), (std::vector<std::string>{"..11", "..11", "....", "...."}));
    EXPECT_EQ(game.m_gameOver, 1);  // no piece of player 2 is left
}

TEST(IsLegalMove, IgnoresTheOwnerAndRefusesWhatMakeMoveRefuses) {
    CGame game =
        GameFromPicture({"1......", ".......", "..2....", ".......", ".......", ".......", "......#"}, 2);
    EXPECT_EQ(game.IsLegalMove(3, 3, 4, 4), 1);  // player 2's piece, player 1 to move
    EXPECT_EQ(game.MakeMove(3, 3, 4, 4), 0);
    EXPECT_EQ(game.IsLegalMove(7, 7, 6, 6), 0);  // blocked source
    EXPECT_EQ(game.IsLegalMove(4, 4, 5, 5), 0);  // empty source
    EXPECT_EQ(game.IsLegalMove(1, 1, 0, 1), 0);
    EXPECT_EQ(game.IsLegalMove(1, 1, static_cast<std::int8_t>(200), 1), 0);
    EXPECT_EQ(game.IsLegalMove(1, 1, 3, 3), 0);  // destination holds a piece
}

TEST(IsLegalMove, AgreesWithMakeMoveForEveryPieceOfThePlayerToMove) {
    // Every source of the player to move, every destination within three cells
    // (and some off the board): IsLegalMove says 1 exactly when MakeMove plays.
    CGame game =
        GameFromPicture({"1.2#..1", ".1..2..", "##.1...", "..2.#..", "1.....2", ".......", "2.1.#.1"}, 2);
    int legal = 0;
    for (int fx = 1; fx <= 7; ++fx)
        for (int fy = 1; fy <= 7; ++fy) {
            if (game.GetCell(fx, fy) != game.m_current) continue;
            for (int tx = fx - 3; tx <= fx + 3; ++tx)
                for (int ty = fy - 3; ty <= fy + 3; ++ty) {
                    CGame copy = game;
                    const std::uint8_t made = copy.MakeMove(fx, fy, tx, ty);
                    EXPECT_EQ(game.IsLegalMove(fx, fy, tx, ty), made) << fx << fy << tx << ty;
                    legal += made;
                }
        }
    EXPECT_GT(legal, 20);
}
