// CMainFrame: board clicks, the computer's turn on its timer, the end of the
// game, and the move-helper cursor.

#include "app/MainFrame.h"
#include "display/ChangedArea.h"
#include "game/CellCodes.h"
#include "platform/window/WinApp.h"

namespace {

// The game's legality test takes signed coordinates; a board cell's are 1 to 32.
bool IsLegalMove(const CGame& game, BoardCell from, BoardCell to) {
    return game.IsLegalMove(static_cast<std::int8_t>(from.x), static_cast<std::int8_t>(from.y),
                            static_cast<std::int8_t>(to.x), static_cast<std::int8_t>(to.y)) == 1;
}

}  // namespace

void CMainFrame::OnLButtonDown(UINT nFlags, CPoint point) {
    (void)nFlags;
    const BoardCell cell = CellAt(point);
    ClickCell(cell);
    if (cell.IsNone()) Default();
}

void CMainFrame::ClickCell(BoardCell cell) {
    if (m_bPlayMode == 0) {
        ClickCellInEditMode(cell);
        return;
    }

    // 1. No clicks while the game is over or a computer player is to move.
    if (m_game.m_gameOver == 1 || m_game.GetPlayerKind(m_game.m_current) == PK_COMPUTER) return;
    // 2, 3. The clicked cell becomes the selection; beside the board nothing
    // changes. Only a piece of the player to move counts as selected: a cell
    // left selected by edit mode is not a choice of this player's, and no move
    // may start from it.
    if (cell.IsNone()) return;
    const BoardCell old = MoverSelection();
    m_view.SelectCell(cell.x, cell.y, false);
    // 4. Nothing was selected: keep it only on a piece of the player to move.
    if (old.IsNone()) {
        if (m_game.GetCell(cell.x, cell.y) != m_game.m_current) m_view.ClearSelection();
        ShowChanges();
        return;
    }
    // 5. The selected piece again: deselect.
    if (cell == old) {
        m_view.ClearSelection();
        ShowChanges();
        return;
    }
    // 6. A move from the old selection to the clicked cell.
    if (m_game.MakeMove(old.x, old.y, cell.x, cell.y)) {
        ShowMoveAndGoOn();
    } else {
        m_view.SelectCell(old.x, old.y, false);
        ShowChanges();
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

BoardCell CMainFrame::MoverSelection() const {
    const BoardCell selected = SelectedCell();
    if (selected.IsNone() || m_game.GetCell(selected.x, selected.y) != m_game.m_current) return BoardCell{};
    return selected;
}

void CMainFrame::ShowChanges() {
    const CPoint selection = m_view.GetSelection();
    const std::vector<RECT> area = ChangedArea(m_view, m_shownGame, m_shownSelection, m_game, selection);
    m_shownGame = m_game;
    m_shownSelection = selection;
    if (area.empty()) return;
    CRgn changed;
    for (const RECT& r : area) {
        CRgn part;
        part.CreateRectRgnIndirect(&r);
        changed.CombineRgn(&changed, &part, RGN_OR);
    }
    RedrawWindow(nullptr, &changed, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CMainFrame::ShowMoveAndGoOn() {
    m_view.ClearSelection();
    ShowChanges();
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
        const BoardCell cell = CellAt(point);
        if (!cell.IsNone()) {
            const BoardCell selected = MoverSelection();
            if (selected.IsNone())
                arrow = m_game.GetCell(cell.x, cell.y) == m_game.m_current;
            else
                arrow = cell == selected || IsLegalMove(m_game, selected, cell);
        }
    }
    SetCursor(LoadCursor(nullptr, arrow ? IDC_ARROW : IDC_NO));
    Default();
}

void CMainFrame::OnMoveHelper() { m_bMoveHelper = m_bMoveHelper == 0 ? 1 : 0; }

void CMainFrame::OnUpdateMoveHelper(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bMoveHelper != 0 ? 1 : 0); }
