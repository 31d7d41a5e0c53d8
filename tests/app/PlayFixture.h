#pragma once
// The main window with a pictured game on it, for the play, edit-mode, cursor
// and random-event tests.
//
// Use() puts a game on the frame the way New Game and Load do (the live game
// replaced, the view bound, the window fitted) and lets its queued paint
// happen, so that paint counts start from a quiet window. The computer
// player's tie-break clock is fixed, so a copy of the game makes the same
// computer move as the window.

#include <ctime>
#include <string>

#include "ai/SearchClock.h"
#include "tests/app/Harness.h"
#include "tools/common/Positions.h"

// Seats, one character per player: 'h' human, or the skill code ('1', '2',
// '4', '8') of a computer player.
inline CGame Seated(CGame game, const std::string& seats) {
    for (std::size_t n = 0; n < seats.size(); ++n) {
        const std::uint8_t flag = NumberToFlag(static_cast<std::uint16_t>(n + 1));
        if (seats[n] == 'h')
            game.SetPlayer(flag, PK_HUMAN, 0);
        else
            game.SetPlayer(flag, PK_COMPUTER, static_cast<std::uint8_t>(seats[n] - '0'));
    }
    return game;
}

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
    // timer started when a computer player is to move.
    void Use(const CGame& game) {
        Frame().KillTimer(COMPUTER_TIMER_ID);
        Frame().m_game = game;
        Frame().m_view.AttachGame(&Frame().m_game);
        Frame().FitWindowToBoard();
        if (Game().m_gameOver == 0 && Game().GetPlayerKind(Game().m_current) == PK_COMPUTER)
            Frame().m_nComputerTimer = Frame().SetTimer(COMPUTER_TIMER_ID, COMPUTER_TIMER_MS, nullptr);
        ProcessEvents();
    }

    CPoint Selection() { return Frame().m_view.GetSelection(); }
    bool TimerPending() { return IsTimerPending(m_frame, COMPUTER_TIMER_ID); }
    // A client point on no cell: the middle of the left panel column.
    QPoint OffBoard() { return QPoint(Frame().m_view.GetLeftColumnSize().cx / 2, 5); }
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
