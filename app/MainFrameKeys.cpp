// CMainFrame: play without a mouse. The arrow keys move the keyboard cell,
// Space and Enter act on it exactly as a left click on that cell does, and
// Escape drops the selection; I says the state of the game and R the last
// moves. The accelerators come first: none of these keys is one of them.

#include <algorithm>

#include "app/BoardTexts.h"
#include "app/MainFrame.h"

void CMainFrame::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    (void)nRepCnt;
    // With Ctrl, Alt or Shift held the keys are not the board's (Shift+F10
    // asks for the context menu through the default processing).
    if (nFlags != 0) {
        Default();
        return;
    }
    int dx = 0;
    int dy = 0;
    switch (nChar) {
        case VK_LEFT:
            dx = -1;
            break;
        case VK_RIGHT:
            dx = 1;
            break;
        case VK_UP:
            dy = -1;
            break;
        case VK_DOWN:
            dy = 1;
            break;
        case VK_SPACE:
        case VK_RETURN:
            // A click on the keyboard cell, with every rule of a click; while
            // the cell is not shown there is nothing the key would point at.
            if (m_bKeyCellShown) ClickCell(m_keyCell);
            return;
        case VK_ESCAPE:
            if (!SelectedCell().IsNone()) {
                m_view.ClearSelection();
                ShowChanges();
                Announce("selection dropped");
            }
            return;
        case 'I':
            Announce(StateText(m_game, m_bPlayMode != 0, m_bMoveHelper != 0,
                               m_recentMoves.empty() ? std::string() : m_recentMoves.back()));
            return;
        case 'R':
            Announce(RecentMovesText(m_recentMoves));
            return;
        default:
            Default();
            return;
    }
    // An arrow key: the first one shows the keyboard cell where it is, each
    // further one moves it one cell, stopping at the board's edges.
    if (m_bKeyCellShown) {
        const int x = std::clamp(m_keyCell.x + dx, 1, std::max<int>(1, m_game.m_width));
        const int y = std::clamp(m_keyCell.y + dy, 1, std::max<int>(1, m_game.m_height));
        const BoardCell moved{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)};
        // At the board's edge the cell stays; a reader hears why nothing moved.
        if (moved == m_keyCell) {
            Announce("edge");
            return;
        }
        m_keyCell = moved;
    } else {
        m_bKeyCellShown = true;
    }
    ShowChanges();
    NotifyAccessibility(ACC_FOCUS);
}

FocusLook CMainFrame::KeyCellLook() const {
    return ArrowOver(m_keyCell) ? FocusLook::Acts : FocusLook::DoesNothing;
}

bool CMainFrame::HideKeyCell() {
    if (!m_bKeyCellShown) return false;
    m_bKeyCellShown = false;
    NotifyAccessibility(ACC_FOCUS);
    return true;
}
