// CMainFrame: board edit mode, its menu state and the cell menu.

#include "app/BoardTexts.h"
#include "app/MainFrame.h"
#include "game/CellCodes.h"
#include "game/GameLoad.h"
#include "platform/window/Menu.h"
#include "platform/window/Timers.h"
#include "resources/ResourceIds.h"

namespace {

// The next code of the edit-mode click cycle: 0 -> 1 -> 2 -> 4 -> 8 -> 16,
// and every other value (16 included) -> 0.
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

// The cell menu's item for a cell code; 0 for none.
UINT CellMenuItemOf(std::uint8_t code) {
    switch (code) {
        case CELL_EMPTY:
            return ID_CELL_EMPTY;
        case CELL_P1:
            return ID_CELL_PLAYER1;
        case CELL_P2:
            return ID_CELL_PLAYER2;
        case CELL_P3:
            return ID_CELL_PLAYER3;
        case CELL_P4:
            return ID_CELL_PLAYER4;
        case CELL_BLOCKED:
            return ID_CELL_BLOCKED;
        default:
            return 0;
    }
}

}  // namespace

void CMainFrame::OnToggleEditMode() {
    if (m_bPlayMode != 0) {
        // Into board edit mode: only the flag. Editing never passes the turn.
        // (The keyboard cell's frame, shown with the Move Helper on, may
        // change its look with the mode.)
        m_bPlayMode = 0;
        ShowChanges();
        NotifyAccessibility(ACC_DESCRIPTION);
        Announce("Board edit mode on");
        return;
    }
    // Back to play: the edited board is settled as a loaded one is (over by
    // the end tests, or the turn with a player who can move), and nothing
    // stays selected, so that play starts from a selection the player makes.
    m_bPlayMode = 1;
    SettleGame(m_game);
    // The last edit ends in the settled game: taken back and put back, it
    // gives this game again.
    m_history.SettleLast(m_game);
    m_view.ClearSelection();
    ShowChanges();
    NotifyAccessibility(ACC_DESCRIPTION);
    // The mode switch is told with whose turn it is now, or the result.
    Announce("Board edit mode off. " + TurnText(m_game));
    // A game the edit left over says so as a finished move does, once: not
    // again when it is the very game whose result was told last (the mode
    // switched twice over a finished game). A computer player now to move
    // moves 2000 ms after its own turn came: the wait of the player still to
    // move goes on as it was, and a turn the settling handed to another
    // player begins its wait now.
    // A board with no piece yet has no result to tell (TurnText says what it is).
    if (m_game.m_gameOver == 1) {
        if (!(m_game == m_toldGame) && !HasNoPieceYet(m_game)) AnnounceResult(false);
    } else {
        const bool waitGoesOn = (IsTimerPending(this, COMPUTER_TIMER_ID) || m_bComputerMoveDue) &&
                                m_timerPlayer == m_game.m_current;
        if (!waitGoesOn) StartComputerTimerIfDue();
    }
}

void CMainFrame::AbandonSearchOfOldBoard() {
    // The search of the board before the edit is stopped at once; when it
    // has ended, the board of then is searched (PlayComputerMoveWhenReady).
    if (m_search.IsSearching()) {
        if (!m_search.IsSearching(m_game)) m_search.Abandon();
        return;
    }
    // A move found before the edit is for another board: a computer player
    // still waiting for its turn's tick searches the edited one from now.
    ScoredMove kept;
    const bool waiting = IsTimerPending(this, COMPUTER_TIMER_ID) || m_bComputerMoveDue;
    if (waiting && m_game.m_gameOver == 0 && m_game.GetPlayerKind(m_game.m_current) == PK_COMPUTER &&
        !m_search.HasMoveFor(m_game, kept))
        m_search.Start(m_game, PositionKeysSoFar());
}

void CMainFrame::OnUpdateToggleEditMode(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bPlayMode == 0 ? 1 : 0); }

void CMainFrame::OnUpdateCellPlayer3(CCmdUI* pCmdUI) { pCmdUI->Enable(m_game.m_playerCount >= 3); }

void CMainFrame::OnUpdateCellPlayer4(CCmdUI* pCmdUI) { pCmdUI->Enable(m_game.m_playerCount >= 4); }

void CMainFrame::ClickCellInEditMode(BoardCell cell) {
    // Step the clicked cell through the codes of the seated players, whatever
    // the state of the game.
    m_view.ClearSelection();
    if (cell.IsNone()) {
        ShowChanges();
        return;
    }
    std::uint8_t code = m_game.GetCell(cell.x, cell.y);
    do {
        code = NextEditCode(code);
    } while (FlagToNumber(code) > m_game.m_playerCount && code != CELL_BLOCKED);
    const CGame before = m_game;
    m_game.EditCell(cell.x, cell.y, code);
    // The edit is a step of the history before a search of the edited board
    // starts: the search is handed the positions the history leads back to.
    NoteEdit(before, cell);
    AbandonSearchOfOldBoard();
    ShowChanges();
    Announce(CellNameText(cell, code));
}

void CMainFrame::OnContextMenu(CWnd* pWnd, CPoint point) {
    (void)pWnd;
    ActivateFrame();
    // A menu asked for from the keyboard comes with (-1, -1): no point on the
    // board, whatever the window's place on the screen. It opens on the
    // keyboard cell while that is shown, and on nothing otherwise.
    const bool fromKeyboard = point == CPoint(-1, -1);
    CPoint client = point;
    if (!fromKeyboard) {
        ScreenToClient(&client);
        // The mouse on the board takes over from the keyboard: its frame goes.
        if (!CellAt(client).IsNone()) HideKeyCell();
    }
    if (m_bPlayMode == 0) {
        m_view.ClearSelection();
        if (fromKeyboard && m_bKeyCellShown) {
            const RECT cell = m_view.GetCellRect(m_keyCell.x, m_keyCell.y);
            client = CPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
            point = client;
            ClientToScreen(&point);
        }
        if ((!fromKeyboard || m_bKeyCellShown) && m_view.SelectCell(client.x, client.y, true))
            TrackCellMenu(point, fromKeyboard);
    }
    // The frame the mouse took over, and the selection the menu leaves: none
    // after a pick or off the board, its cell when it was dismissed.
    ShowChanges();
}

void CMainFrame::TrackCellMenu(CPoint point, bool fromKeyboard) {
    CMenu menu;
    if (menu.LoadMenu(IDR_CELL_MENU)) {
        if (CMenu* popup = menu.GetSubMenu(0)) {
            // A reader hears which cell the menu is for and what it holds.
            // Opened from the keyboard, it opens on the item of what the
            // cell holds now.
            const BoardCell cell = BoardCell::FromView(m_view.GetSelection());
            const std::uint8_t code = m_game.GetCell(cell.x, cell.y);
            popup->SetReaderName("Cell menu for " + CellNameText(cell, code));
            if (fromKeyboard) popup->SetCurrentItem(CellMenuItemOf(code));
            // The picked item arrives as a command before TrackPopupMenu returns.
            m_cellMenuTarget = m_view.GetSelection();
            popup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
            m_cellMenuTarget = CPoint(0, 0);
        }
    }
    menu.DestroyMenu();
}

void CMainFrame::SetSelectedCell(std::uint8_t code) {
    const BoardCell cell =
        BoardCell::FromView(m_cellMenuTarget != CPoint(0, 0) ? m_cellMenuTarget : m_view.GetSelection());
    const CGame before = m_game;
    m_game.EditCell(cell.x, cell.y, code);
    // The edit is a step of the history before a search of the edited board
    // starts: the search is handed the positions the history leads back to.
    NoteEdit(before, cell);
    AbandonSearchOfOldBoard();
    m_view.ClearSelection();
    ShowChanges();
    // The keyboard cell is spoken anew, with what it holds now, as the menu
    // gives the board the focus back: only another cell is told here.
    if (!cell.IsNone() && !(m_bKeyCellShown && cell == m_keyCell))
        Announce(CellNameText(cell, m_game.GetCell(cell.x, cell.y)));
}

void CMainFrame::OnCellEmpty() { SetSelectedCell(CELL_EMPTY); }
void CMainFrame::OnCellPlayer1() { SetSelectedCell(CELL_P1); }
void CMainFrame::OnCellPlayer2() { SetSelectedCell(CELL_P2); }
void CMainFrame::OnCellPlayer3() { SetSelectedCell(CELL_P3); }
void CMainFrame::OnCellPlayer4() { SetSelectedCell(CELL_P4); }
void CMainFrame::OnCellBlocked() { SetSelectedCell(CELL_BLOCKED); }
