// CMainFrame: the board as a screen reader reads it. The window layer shows
// it as a table (platform/window/AccessibleGrid.h): one row per board row,
// each cell named in words (with the Move Helper on, what a move from the
// selected piece would do there), the keyboard cell the focus; the window's
// description tells whose turn it is and the piece counts.

#include <cstdlib>

#include "app/BoardTexts.h"
#include "app/MainFrame.h"
#include "game/CellCodes.h"

namespace {

BoardCell CellOf(int column, int row) { return BoardCell::FromView(CPoint(column, row)); }

bool IsLegal(const CGame& game, BoardCell from, BoardCell to) {
    return game.IsLegalMove(static_cast<std::int8_t>(from.x), static_cast<std::int8_t>(from.y),
                            static_cast<std::int8_t>(to.x), static_cast<std::int8_t>(to.y)) == 1;
}

// The legal moves of the piece on the cell: clones and jumps.
unsigned MoveCount(const CGame& game, BoardCell from) {
    unsigned count = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const int x = from.x + dx;
            const int y = from.y + dy;
            if ((dx == 0 && dy == 0) || x < 1 || y < 1 || x > game.m_width || y > game.m_height) continue;
            if (IsLegal(game, from, BoardCell{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)}))
                ++count;
        }
    return count;
}

}  // namespace

int CMainFrame::GridColumns() const { return m_game.m_width; }

int CMainFrame::GridRows() const { return m_game.m_height; }

std::string CMainFrame::GridCellName(int column, int row) const {
    const BoardCell cell = CellOf(column, row);
    if (cell.IsNone() || column > m_game.m_width || row > m_game.m_height) return std::string();
    // "selected" names a piece chosen to move: in board edit mode the
    // selection only marks the cell a cell menu was opened on.
    const bool chosen = m_bPlayMode != 0 && IsGridCellSelected(column, row);
    std::string name = CellNameText(cell, m_game.GetCell(cell.x, cell.y), chosen);
    // The Move Helper by ear: with a piece of a human player to move
    // selected, every cell says what a move there would do, and the piece's
    // own cell how many moves it has.
    if (m_bMoveHelper == 0 || m_bPlayMode == 0 || m_game.m_gameOver != 0 ||
        m_game.GetPlayerKind(m_game.m_current) == PK_COMPUTER)
        return name;
    const BoardCell from = MoverSelection();
    if (from.IsNone()) return name;
    if (cell == from) {
        const unsigned moves = MoveCount(m_game, from);
        return name + ", " + std::to_string(moves) + (moves == 1 ? " move" : " moves");
    }
    if (!IsLegal(m_game, from, cell)) return name + ", cannot move there";
    const bool jump = std::abs(cell.x - from.x) > 1 || std::abs(cell.y - from.y) > 1;
    return name + (jump ? ", jump" : ", clone");
}

bool CMainFrame::IsGridCellSelected(int column, int row) const {
    const BoardCell cell = CellOf(column, row);
    return !cell.IsNone() && cell == SelectedCell();
}

RECT CMainFrame::GridCellRect(int column, int row) const { return m_view.GetCellRect(column, row); }

CPoint CMainFrame::GridFocusCell() const {
    return m_bKeyCellShown ? CPoint(m_keyCell.x, m_keyCell.y) : CPoint(0, 0);
}

std::string CMainFrame::GridName() const { return "Board"; }

std::string CMainFrame::WindowDescription() const { return GameDescriptionText(m_game, m_bPlayMode != 0); }
