// CMainFrame: Undo and Redo of the game's moves and board edits, and the
// last move marked in the picture (Show Last Move).

#include <algorithm>

#include "ai/TreeSearch.h"
#include "app/HistoryTexts.h"
#include "app/MainFrame.h"
#include "game/GameLoad.h"

namespace {

// A person sits at one seat at least: Undo then goes back to a person's turn.
bool AnyPersonSeated(const CGame& game) {
    for (std::uint16_t n = 1; n <= game.m_playerCount; ++n)
        if (game.GetPlayerKind(NumberToFlag(n)) != PK_COMPUTER) return true;
    return false;
}

bool IsComputerMove(const CGame& game, const HistoryStep* step) {
    return step != nullptr && step->kind == HistoryStepKind::Move &&
           game.GetPlayerKind(step->currentBefore) == PK_COMPUTER;
}

}  // namespace

void CMainFrame::StopComputerTurn() {
    KillTimer(COMPUTER_TIMER_ID);
    m_search.Drop();
    m_timerPlayer = 0;
    m_bComputerMoveDue = false;
}

void CMainFrame::OnEditUndo() {
    if (!m_history.CanUndo()) return;
    StopComputerTurn();
    // How far back: one step; in play mode with a person seated, back over
    // the computer moves to the nearest move a person made, when there is
    // one before the last edit.
    std::size_t count = 1;
    if (m_bPlayMode != 0 && AnyPersonSeated(m_game)) {
        for (std::size_t n = 0; IsComputerMove(m_game, m_history.UndoStep(n)); ++n) {
            const HistoryStep* older = m_history.UndoStep(n + 1);
            if (older != nullptr && older->kind == HistoryStepKind::Move && !IsComputerMove(m_game, older)) {
                count = n + 2;
                break;
            }
        }
    }
    std::vector<std::string> texts;
    for (std::size_t n = 0; n < count; ++n) {
        const HistoryStep step = *m_history.NextUndo();
        const CGame after = m_game;
        m_history.Undo(m_game);
        texts.push_back(StepText(step, m_game, after));
    }
    if (m_bPlayMode != 0) SettleGame(m_game);
    ShowHistoryStep(UndoneText(texts, m_game));
}

void CMainFrame::OnEditRedo() {
    if (!m_history.CanRedo()) return;
    StopComputerTurn();
    // One step; in play mode with a person seated, with it the computer
    // moves that followed, up to the next turn of a person.
    const bool withComputerMoves = m_bPlayMode != 0 && AnyPersonSeated(m_game);
    std::vector<std::string> texts;
    do {
        const HistoryStep step = *m_history.NextRedo();
        const CGame before = m_game;
        m_history.Redo(m_game);
        texts.push_back(StepText(step, before, m_game));
    } while (withComputerMoves && IsComputerMove(m_game, m_history.NextRedo()));
    if (m_bPlayMode != 0) SettleGame(m_game);
    ShowHistoryStep(RedoneText(texts, m_game));
}

std::vector<std::uint64_t> CMainFrame::PositionKeysSoFar() const {
    // The history walked back on a copy of the game: the position before
    // each step done, found newest first and handed over oldest first.
    std::vector<std::uint64_t> keys;
    keys.reserve(m_history.UndoCount());
    CGame game = m_game;
    for (std::size_t n = 0; n < m_history.UndoCount(); ++n) {
        const HistoryStep* step = m_history.UndoStep(n);
        if (step == nullptr) break;
        GameHistory::ApplyBackward(*step, game);
        keys.push_back(PositionKey(game));
    }
    std::reverse(keys.begin(), keys.end());
    return keys;
}

void CMainFrame::NoteEdit(const CGame& before, BoardCell cell) {
    const bool held = m_history.CanRedo();
    m_history.RecordEdit(before, m_game, cell.x, cell.y);
    if (held && !m_history.CanRedo()) StartComputerTimerIfDue();
}

void CMainFrame::ShowHistoryStep(const std::string& text) {
    m_view.ClearSelection();
    ShowChanges();
    m_recentMoves = LastMoveTexts(m_history, m_game, kRecentMoveCount);
    Announce(text);
    // The finished game put back is not told again in a box: the text says
    // its result.
    if (m_game.m_gameOver == 1) m_toldGame = m_game;
    StartComputerTimerIfDue();
}

void CMainFrame::OnUpdateEditUndo(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_history.CanUndo());
    pCmdUI->SetText(UndoItemText(m_history.NextUndo()));
}

void CMainFrame::OnUpdateEditRedo(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_history.CanRedo());
    pCmdUI->SetText(RedoItemText(m_history.NextRedo()));
}

void CMainFrame::LastMoveMarks(CPoint& from, CPoint& to) const {
    from = to = CPoint(0, 0);
    const HistoryStep* step = m_history.NextUndo();
    if (m_bShowLastMove == 0 || step == nullptr || step->kind != HistoryStepKind::Move) return;
    from = CPoint(step->fromX, step->fromY);
    to = CPoint(step->toX, step->toY);
}

void CMainFrame::SyncLastMoveMarks() {
    CPoint from, to;
    LastMoveMarks(from, to);
    m_view.SetLastMove(from, to);
}

void CMainFrame::OnShowLastMove() {
    m_bShowLastMove = m_bShowLastMove == 0 ? 1 : 0;
    ShowChanges();
    Announce(m_bShowLastMove != 0 ? "Show Last Move on" : "Show Last Move off");
}

void CMainFrame::OnUpdateShowLastMove(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bShowLastMove != 0 ? 1 : 0); }
