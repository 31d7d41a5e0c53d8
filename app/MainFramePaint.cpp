// CMainFrame: what the window shows. A paint draws the update area from the
// game; ShowChanges asks for the area in which the game, the selection or the
// keyboard cell's frame changed since they were last shown, and a new game or
// a load asks for the whole window.

#include <vector>

#include "app/MainFrame.h"
#include "display/ChangedArea.h"
#include "display/FocusFrame.h"
#include "platform/draw/Region.h"
#include "platform/window/PaintDC.h"

void CMainFrame::OnPaint() {
    // Where the screen shows the picture at twice its size, it is painted at
    // twice the size from the double-size art; a view that cannot paint so
    // keeps the window at 1.
    if (!m_view.SetPaintScale(PictureScale())) {
        LimitPictureScale(1);
        m_view.SetPaintScale(1);
    }
    SyncLastMoveMarks();
    std::vector<RECT> painted;
    {
        // Each rectangle of the update area is painted as a full paint paints
        // it; the rest of the window's picture is the one it shows already.
        CPaintDC dc(this);
        const int scale = dc.GetScale();
        if (m_view.GetPaintScale() != scale) m_view.SetPaintScale(scale);
        for (const RECT& r : dc.GetUpdateRects()) m_view.Paint(&dc, r);
        // The keyboard cell's frame, over the finished picture, wherever its
        // cell was painted again (the frame keeps inside the cell).
        if (m_bKeyCellShown) {
            const RECT cell = m_view.GetCellRect(m_keyCell.x, m_keyCell.y);
            const RECT scaledCell{cell.left * scale, cell.top * scale, cell.right * scale,
                                  cell.bottom * scale};
            for (const RECT& r : dc.GetUpdateRects()) {
                if (!IsRectEmpty(IntersectRects(r, scaledCell))) {
                    DrawFocusFrame(&dc, cell, KeyCellLook(), scale);
                    break;
                }
            }
        }
        // In client pixels, as the update area was asked for.
        for (const RECT& r : dc.GetUpdateRects())
            painted.push_back(RECT{r.left / scale, r.top / scale, r.right / scale, r.bottom / scale});
    }
    // A paint the window system asked for (an exposure, say while a menu is
    // up) may come between a change and its ShowChanges. What it painted
    // shows now; the rest still shows what was last noted as shown, and the
    // parts of that which differ from now are painted next. Now is noted as
    // shown, so that the next change is worked out against the picture.
    const std::size_t paintedCount = painted.size();
    for (const RECT& r : TakeChangesSinceShown()) JoinRect(painted, r);
    for (std::size_t n = paintedCount; n < painted.size(); ++n) InvalidateRect(&painted[n], FALSE);
}

void CMainFrame::InvalidateAll() {
    InvalidateRect(nullptr, TRUE);
    SyncLastMoveMarks();
    m_shownMarkFrom = m_view.GetLastMoveFrom();
    m_shownMarkTo = m_view.GetLastMoveTo();
    m_shownGame = m_game;
    m_shownSelection = m_view.GetSelection();
    m_shownKeyCell = ShownKeyCell();
    m_shownKeyLook = KeyCellLook();
}

void CMainFrame::ShowChanges() {
    const std::vector<RECT> area = TakeChangesSinceShown();
    if (area.empty()) return;
    CRgn changed;
    for (const RECT& r : area) {
        CRgn part;
        part.CreateRectRgnIndirect(&r);
        changed.CombineRgn(&changed, &part, RGN_OR);
    }
    RedrawWindow(nullptr, &changed, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

std::vector<RECT> CMainFrame::TakeChangesSinceShown() {
    const CPoint selection = m_view.GetSelection();
    std::vector<RECT> area = ChangedArea(m_view, m_shownGame, m_shownSelection, m_game, selection);
    // The last move's marks: the cells they left and the cells they reach.
    SyncLastMoveMarks();
    const CPoint markFrom = m_view.GetLastMoveFrom();
    const CPoint markTo = m_view.GetLastMoveTo();
    if (markFrom != m_shownMarkFrom || markTo != m_shownMarkTo) {
        for (const CPoint cell : {m_shownMarkFrom, m_shownMarkTo, markFrom, markTo})
            if (cell != CPoint(0, 0)) area.push_back(m_view.GetCellRect(cell.x, cell.y));
        m_shownMarkFrom = markFrom;
        m_shownMarkTo = markTo;
    }
    // What the picture shows, a screen reader reads.
    if (!area.empty()) NotifyAccessibility(ACC_CELLS | ACC_DESCRIPTION);
    // The keyboard cell's frame: its old cell and its new one, when it
    // appeared, went, moved or changed its look.
    const BoardCell keyCell = ShownKeyCell();
    const FocusLook keyLook = KeyCellLook();
    if (keyCell != m_shownKeyCell || (!keyCell.IsNone() && keyLook != m_shownKeyLook)) {
        if (!m_shownKeyCell.IsNone()) area.push_back(m_view.GetCellRect(m_shownKeyCell.x, m_shownKeyCell.y));
        if (!keyCell.IsNone()) area.push_back(m_view.GetCellRect(keyCell.x, keyCell.y));
    }
    m_shownGame = m_game;
    m_shownSelection = selection;
    m_shownKeyCell = keyCell;
    m_shownKeyLook = keyLook;
    return area;
}
