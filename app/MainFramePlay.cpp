// CMainFrame: board clicks, the computer's turn on its timer, the end of the
// game, and the move-helper cursor.

#include "ai/AISearch.h"
#include "ai/TreeSearch.h"
#include "app/BoardTexts.h"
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
    // The mouse on the board takes over from the keyboard: its frame goes.
    if (!cell.IsNone() && HideKeyCell()) ShowChanges();
    ClickCell(cell);
    if (cell.IsNone()) Default();
}

void CMainFrame::ClickCell(BoardCell cell) {
    if (m_bPlayMode == 0) {
        ClickCellInEditMode(cell);
        return;
    }

    // 1. No clicks while the game is over or a computer player is to move;
    // a press on the board says why nothing happens.
    if (m_game.m_gameOver == 1) {
        if (!cell.IsNone()) Announce("The game is over. " + ResultText(m_game));
        return;
    }
    if (m_game.GetPlayerKind(m_game.m_current) == PK_COMPUTER) {
        if (!cell.IsNone()) Announce("Wait: " + TurnText(m_game));
        return;
    }
    // 2, 3. The clicked cell becomes the selection; beside the board nothing
    // changes. Only a piece of the player to move counts as selected: a cell
    // left selected by edit mode is not a choice of this player's, and no move
    // may start from it.
    if (cell.IsNone()) return;
    const BoardCell old = MoverSelection();
    m_view.SelectCell(cell.x, cell.y, false);
    // 4. Nothing was selected: keep it only on a piece of the player to move.
    if (old.IsNone()) {
        const bool own = m_game.GetCell(cell.x, cell.y) == m_game.m_current;
        if (!own) m_view.ClearSelection();
        ShowChanges();
        const std::uint8_t code = m_game.GetCell(cell.x, cell.y);
        if (own)
            Announce("selected");
        else if (code == CELL_EMPTY || code == CELL_BLOCKED)
            Announce(CellContentText(code));
        else
            Announce("not your piece");
        return;
    }
    // 5. The selected piece again: deselect.
    if (cell == old) {
        m_view.ClearSelection();
        ShowChanges();
        Announce("selection dropped");
        return;
    }
    // 6. A move from the old selection to the clicked cell.
    const CGame before = m_game;
    if (m_game.MakeMove(old.x, old.y, cell.x, cell.y)) {
        m_history.RecordMove(before, m_game, old.x, old.y, cell.x, cell.y);
        ShowMoveAndGoOn(MoveText(before, old, cell, m_game), ShortMoveText(before, old, cell, m_game),
                        before.m_current);
    } else {
        m_view.SelectCell(old.x, old.y, false);
        ShowChanges();
        Announce("cannot move there");
    }
}

void CMainFrame::OnTimer(UINT nIDEvent) {
    (void)nIDEvent;
    if (m_nComputerTimer == 0) {
        Default();
        return;
    }
    KillTimer(m_nComputerTimer);
    // The wait is over: the move is played now if its search has found it,
    // else as soon as it has.
    m_bComputerMoveDue = true;
    PlayComputerMoveWhenReady();
}

void CMainFrame::PlayComputerMoveWhenReady() {
    // A tick left over from a game that was replaced (New Game or Load while
    // a computer move was pending) finds no computer player to move: it only
    // stops the timer, and a human's selection stays as it is. A search that
    // ends after the window was closed plays nothing either.
    // Nor is one after an Undo, while there is something to put back.
    if (!IsWindow() || m_game.m_gameOver != 0 || m_game.GetPlayerKind(m_game.m_current) != PK_COMPUTER ||
        m_history.CanRedo()) {
        m_search.Drop();
        m_bComputerMoveDue = false;
        return;
    }
    // Only a move found for the game as it is now is played. The board
    // edited while the player thought: what it found is thrown away, and the
    // position of now searched. A search still running when the wait is
    // over (a late machine) answers at once with the best move it has.
    ScoredMove move;
    if (!m_search.HasMoveFor(m_game, move)) {
        if (!m_search.IsSearching(m_game))
            m_search.Start(m_game, PositionKeysSoFar());
        else if (m_bComputerMoveDue)
            m_search.Hurry();
        return;
    }
    // Found before the wait is over: kept until the tick.
    if (!m_bComputerMoveDue) return;
    m_bComputerMoveDue = false;
    m_search.Drop();
    // The computer player's move, as CGame::MakeComputerMove makes it; the
    // move itself is told to a screen reader. Without a legal move nothing
    // is played and the timer starts again.
    const CGame before = m_game;
    std::string moveText;
    std::string shortText;
    if (!move.IsNone() && m_game.MakeMove(move.fromX, move.fromY, move.toX, move.toY) == 1) {
        m_history.RecordMove(before, m_game, move.fromX, move.fromY, move.toX, move.toY);
        const BoardCell from{move.fromX, move.fromY};
        const BoardCell to{move.toX, move.toY};
        moveText = MoveText(before, from, to, m_game);
        shortText = ShortMoveText(before, from, to, m_game);
    }
    ShowMoveAndGoOn(moveText, shortText, before.m_current);
}

BoardCell CMainFrame::MoverSelection() const {
    const BoardCell selected = SelectedCell();
    if (selected.IsNone() || m_game.GetCell(selected.x, selected.y) != m_game.m_current) return BoardCell{};
    return selected;
}

void CMainFrame::ShowMoveAndGoOn(const std::string& moveText, const std::string& shortText,
                                 std::uint8_t mover) {
    m_view.ClearSelection();
    ShowChanges();
    // The move in its short form and what follows it in one announcement: a
    // reader queues every text, and a round of computer moves must be heard
    // in the two seconds each takes. Whose turn it is is said when a person
    // is to move (a computer's move names its player itself), the result
    // with the counts; I and R say the moves in full.
    if (!moveText.empty()) {
        m_recentMoves.push_back(moveText);
        if (m_recentMoves.size() > kRecentMoveCount) m_recentMoves.erase(m_recentMoves.begin());
        const bool personNext =
            m_game.m_gameOver != 0 || m_game.GetPlayerKind(m_game.m_current) != PK_COMPUTER;
        std::string text =
            shortText + ". " + SkippedText(m_game, mover) + (personNext ? TurnText(m_game) : std::string());
        if (text.back() == ' ') text.pop_back();
        Announce(text);
    }
    if (m_game.m_gameOver == 1)
        AnnounceResult(moveText.empty());
    else
        StartComputerTimerIfDue();
}

void CMainFrame::AnnounceResult(bool sayIt) {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    // "Player %u Wins!" with the winner's number, or "It's a tie!"; a screen
    // reader hears it before the box opens (with the last move, when there
    // was one).
    m_toldGame = m_game;
    if (sayIt) Announce(TurnText(m_game));
    AfxMessageBox(ResultText(m_game), MB_OK);
}

void CMainFrame::OnMouseMove(UINT nFlags, CPoint point) {
    (void)nFlags;
    SetCursor(LoadCursor(nullptr, ArrowOver(CellAt(point)) ? IDC_ARROW : IDC_NO));
    Default();
}

bool CMainFrame::ArrowOver(BoardCell cell) const {
    // The first test that decides, decides; the arrow unless a click here
    // would achieve nothing for the human to move.
    if (m_bPlayMode == 0 || m_game.m_gameOver != 0 || m_bMoveHelper == 0 ||
        m_game.GetPlayerKind(m_game.m_current) == PK_COMPUTER || cell.IsNone())
        return true;
    const BoardCell selected = MoverSelection();
    if (selected.IsNone()) return m_game.GetCell(cell.x, cell.y) == m_game.m_current;
    return cell == selected || IsLegalMove(m_game, selected, cell);
}

void CMainFrame::OnMoveHelper() {
    // The cursor changes with the next mouse move; the keyboard cell's frame
    // at once, when its look changes.
    m_bMoveHelper = m_bMoveHelper == 0 ? 1 : 0;
    ShowChanges();
    Announce(m_bMoveHelper != 0 ? "Move Helper on" : "Move Helper off");
}

void CMainFrame::OnUpdateMoveHelper(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bMoveHelper != 0 ? 1 : 0); }
