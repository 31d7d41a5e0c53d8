// CMainFrame: board clicks, the computer's turn on its timer, the end of the
// game, and the move-helper cursor.

#include "app/MainFrame.h"
#include "game/CellCodes.h"
#include "platform/WinApp.h"

std::uint8_t NextEditCode(std::uint8_t code) {
    switch (code) {
        case CELL_EMPTY:
            return CELL_P1;
        case CELL_P1:
            return CELL_P2;
        case CELL_P2:
            return CELL_P3;
        case CELL_P3:
            return CELL_P4;
        case CELL_P4:
            return CELL_BLOCKED;
        default:
            return CELL_EMPTY;
    }
}

void CMainFrame::OnLButtonDown(UINT nFlags, CPoint point) {
    (void)nFlags;
    if (m_bPlayMode == 0) {
        // Board edit mode: step the clicked cell through the codes of the
        // seated players, whatever the state of the game.
        m_view.ClearSelection();
        if (!m_view.SelectCell(point.x, point.y, true)) {
            Default();
            return;
        }
        const CPoint cell = m_view.GetSelection();
        const auto x = static_cast<std::uint8_t>(cell.x);
        const auto y = static_cast<std::uint8_t>(cell.y);
        std::uint8_t code = m_game.GetCell(x, y);
        do {
            code = NextEditCode(code);
        } while (FlagToNumber(code) > m_game.m_playerCount && code != CELL_BLOCKED);
        m_game.EditCell(x, y, code);
        m_view.ClearSelection();
        Repaint();
        return;
    }

    // 1. No clicks while the game is over or a computer player is to move.
    if (m_game.m_gameOver == 1 || m_game.GetPlayerKind(m_game.m_current) == PK_COMPUTER) return;
    // 2, 3. The clicked cell becomes the selection. Only a piece of the player
    // to move counts as selected: a cell left selected by edit mode is not a
    // choice of this player's, and no move may start from it.
    const CPoint old = MoverSelection();
    if (!m_view.SelectCell(point.x, point.y, true)) {
        Default();
        return;
    }
    const CPoint now = m_view.GetSelection();
    // 4. Nothing was selected: keep it only on a piece of the player to move.
    if (old == CPoint(0, 0)) {
        if (m_game.GetCell(static_cast<std::uint8_t>(now.x), static_cast<std::uint8_t>(now.y)) ==
            m_game.m_current)
            Repaint();
        else
            m_view.ClearSelection();
        return;
    }
    // 5. The selected piece again: deselect.
    if (now == old) {
        m_view.ClearSelection();
        Repaint();
        return;
    }
    // 6. A move from the old selection to the clicked cell.
    if (m_game.MakeMove(static_cast<std::uint8_t>(old.x), static_cast<std::uint8_t>(old.y),
                        static_cast<std::uint8_t>(now.x), static_cast<std::uint8_t>(now.y))) {
        ShowMoveAndGoOn();
    } else {
        m_view.SelectCell(old.x, old.y, false);
    }
}

void CMainFrame::OnTimer(UINT nIDEvent) {
    (void)nIDEvent;
    if (m_nComputerTimer == 0) {
        Default();
        return;
    }
    KillTimer(m_nComputerTimer);
    // A tick left over from a game that was replaced (New Game or Load while
    // a computer move was pending) finds no computer player to move: it only
    // stops the timer, and a human's selection stays as it is.
    if (m_game.m_gameOver != 0 || m_game.GetPlayerKind(m_game.m_current) != PK_COMPUTER) return;
    m_game.MakeComputerMove();
    ShowMoveAndGoOn();
}

CPoint CMainFrame::MoverSelection() const {
    const CPoint selected = m_view.GetSelection();
    if (selected == CPoint(0, 0)) return selected;
    if (m_game.GetCell(static_cast<std::uint8_t>(selected.x), static_cast<std::uint8_t>(selected.y)) !=
        m_game.m_current)
        return CPoint(0, 0);
    return selected;
}

void CMainFrame::ShowMoveAndGoOn() {
    m_view.ClearSelection();
    Repaint();
    if (m_game.m_gameOver == 1)
        AnnounceResult();
    else
        StartComputerTimerIfDue();
}

void CMainFrame::AnnounceResult() {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    const std::uint8_t winner = m_game.GetWinner();
    if (winner == CELL_P1 || winner == CELL_P2 || winner == CELL_P3 || winner == CELL_P4)
        AfxMessageBox(FormatString("Player %u Wins!", static_cast<unsigned>(FlagToNumber(winner))), MB_OK);
    else
        AfxMessageBox("It's a tie!", MB_OK);
}

void CMainFrame::OnMouseMove(UINT nFlags, CPoint point) {
    (void)nFlags;
    // The first test that decides, decides; the arrow unless a click here
    // would achieve nothing for the human to move.
    bool arrow = true;
    if (m_bPlayMode != 0 && m_game.m_gameOver == 0 && m_bMoveHelper != 0 &&
        m_game.GetPlayerKind(m_game.m_current) != PK_COMPUTER) {
        const CPoint cell = m_view.CellFromPoint(point.x, point.y);
        if (cell != CPoint(0, 0)) {
            const CPoint selected = MoverSelection();
            if (selected == CPoint(0, 0)) {
                arrow = m_game.GetCell(static_cast<std::uint8_t>(cell.x),
                                       static_cast<std::uint8_t>(cell.y)) == m_game.m_current;
            } else {
                arrow = cell == selected || m_game.IsLegalMove(static_cast<std::int8_t>(selected.x),
                                                               static_cast<std::int8_t>(selected.y),
                                                               static_cast<std::int8_t>(cell.x),
                                                               static_cast<std::int8_t>(cell.y)) == 1;
            }
        }
    }
    SetCursor(LoadCursor(nullptr, arrow ? IDC_ARROW : IDC_NO));
    Default();
}

void CMainFrame::OnMoveHelper() { m_bMoveHelper = m_bMoveHelper == 0 ? 1 : 0; }

void CMainFrame::OnUpdateMoveHelper(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bMoveHelper != 0 ? 1 : 0); }
