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
#include <string>

#include "ai/SearchClock.h"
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
    bool ShowsGame() { return ShownPicture() == ExpectedPicture(); }

    // The game after the computer player to move has moved on a copy.
    CGame AfterComputerMove(CGame game) {
        game.MakeComputerMove();
        return game;
    }

private:
    SearchClockFn m_previousClock = nullptr;
};
