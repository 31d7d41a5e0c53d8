#pragma once
// The main window with a pictured game on it, for the play, edit-mode, cursor
// and random-event tests.
//
// Use() puts a game on the frame the way New Game and Load do (the live game
// replaced, then the frame's PutGameOnBoard) and lets its queued paint
// happen, so that paint counts start from a quiet window. The computer
// player's tie-break clock is fixed, so a copy of the game makes the same
// computer move as the window.

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "ai/SearchClock.h"
#include "tests/app/CursorRuleCases.h"
#include "tests/app/Harness.h"
#include "tools/common/Positions.h"

inline std::time_t FixedSearchClock() { return 1234567; }

class PlayFixture : public AppFixture {
protected:
    void SetUp() override {
        m_previousClock = SetSearchClock(&FixedSearchClock);
        AppFixture::SetUp();
    }
    void TearDown() override {
        AppFixture::TearDown();
        SetSearchClock(m_previousClock);
    }

    // The game on the window, as New Game leaves it on a window that had no
    // computer move pending: bound, fitted, painted, and the computer-move
    // timer started when a computer player is to move (PutGameOnBoard).
    void Use(const CGame& game) {
        Frame().KillTimer(COMPUTER_TIMER_ID);
        Frame().m_game = game;
        Frame().PutGameOnBoard();
        ProcessEvents();
    }

    CPoint Selection() { return Frame().m_view.GetSelection(); }
    bool TimerPending() { return IsTimerPending(m_frame, COMPUTER_TIMER_ID); }
    // A client point on no cell: the middle of the left panel column.
    QPoint OffBoard() { return QPoint(Frame().m_view.GetLeftColumnSize().cx / 2, 5); }
    // Where the picture draws cell (column, row), in the window's pixels.
    QRect CellRect(int column, int row) { return RectOf(Frame().m_view.GetCellRect(column, row)); }
    static QRect RectOf(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }
    // The picture on screen is the game as it is now.
    bool ShowsGame() {
        FinishPaints();
        return ShownPicture() == ExpectedPicture();
    }

    // The window as one case of the cursor rule has it: its board with the
    // mover (or a computer player) to move, over or not, the mode, the Move
    // Helper and the selection.
    void UseCursorCase(const cursorrule::Case& c) {
        CGame game =
            Seated(GameFromPicture(cursorrule::kBoard, 2, c.computerToMove ? CELL_P2 : CELL_P1), "h1");
        game.m_gameOver = c.gameOver ? 1 : 0;
        Use(game);
        Frame().m_bPlayMode = c.playMode ? 1 : 0;
        Frame().m_bMoveHelper = c.helper ? 1 : 0;
        if (c.selected != CPoint(0, 0)) {
            ASSERT_TRUE(Frame().m_view.SelectCell(c.selected.x, c.selected.y, false));
        }
    }

    // The game after the computer player to move has moved on a copy. The
    // window's own search ends first: two searches at once would share the
    // random tie-break's sequence.
    CGame AfterComputerMove(CGame game) {
        FinishSearch();
        return AfterTestComputerMove(game);
    }

    // Plays the game on the window to its end: each human turn a legal move
    // picked along the list (every stride-th), made by `play` as a person
    // would (clicks, keys); each computer turn by the clock. Every move is
    // checked against the same move on a copy, and the end against its one
    // announcement, which is left in `result`.
    struct WholeGame {
        int humanMoves = 0;
        int computerMoves = 0;
        std::string result;
    };
    void PlayToTheEnd(std::size_t stride, const std::function<void(const BoardMove&, int humanMoves)>& play,
                      WholeGame& game) {
        for (int turn = 0; turn < 4000 && Game().m_gameOver == 0; ++turn) {
            SCOPED_TRACE(turn);
            ASSERT_TRUE(Game().IsConsistent());
            if (Game().GetPlayerKind(Game().m_current) == PK_HUMAN) {
                ASSERT_FALSE(TimerPending());
                const std::vector<BoardMove> moves = ListLegalMoves(Game());
                ASSERT_FALSE(moves.empty());
                const BoardMove m =
                    moves[(static_cast<std::size_t>(game.humanMoves) * stride) % moves.size()];
                CGame expected = Game();
                expected.MakeMove(m.fromX, m.fromY, m.toX, m.toY);
                play(m, game.humanMoves);
                ASSERT_EQ(Game(), expected);
                ++game.humanMoves;
            } else {
                ASSERT_TRUE(TimerPending());
                const CGame waiting = Game();
                AdvanceClock(2000);
                ASSERT_EQ(Game(), AfterComputerMove(waiting));
                ++game.computerMoves;
            }
        }
        ASSERT_EQ(Game().m_gameOver, 1);
        EXPECT_GT(game.humanMoves, 0);
        EXPECT_GT(game.computerMoves, 0);
        const std::uint8_t winner = Game().GetWinner();
        game.result = winner != 0 ? "Player " + std::to_string(FlagToNumber(winner)) + " Wins!"
                                  : std::string("It's a tie!");
        EXPECT_EQ(m_prompts.messages, std::vector<std::string>({game.result}));
        EXPECT_FALSE(TimerPending());
    }

private:
    SearchClockFn m_previousClock = nullptr;
};
