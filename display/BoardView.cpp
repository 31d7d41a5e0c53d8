#include "display/BoardView.h"

#include <algorithm>

#include "display/BitmapDC.h"
#include "game/CellCodes.h"
#include "game/Game.h"
#include "platform/draw/Bitmap.h"
#include "platform/draw/BitmapSurface.h"

namespace {

// Panel n belongs to the player with this cell code.
constexpr BYTE PANEL_CODES[4] = {CELL_P1, CELL_P2, CELL_P3, CELL_P4};
constexpr int PORTRAIT_HALVES = 2;

// Rounds up to the next multiple of step (step > 0).
int RoundUp(int value, int step) {
    const int rest = value % step;
    return rest == 0 ? value : value + (step - rest);
}

}  // namespace

// --- binding and layout --------------------------------------------------------

void CBoardView::AttachGame(CGame* pGame) {
    m_pGame = pGame;
    ClearSelection();
    LoadBitmaps();
    ComputePanelExtents();
}

void CBoardView::LoadBitmaps() {
    if (m_pGame != nullptr) {
        const int count = PlayerCount();
        for (int n = 1; n <= 4; ++n) {
            if (n <= 2 || n <= count) m_panels[n - 1].LoadForKind(m_pGame->GetPlayerKind(PANEL_CODES[n - 1]));
        }
    }
    m_tiles.Load();
}

int CBoardView::PlayerCount() const { return m_pGame != nullptr ? m_pGame->m_playerCount : 0; }

bool CBoardView::IsHalved(int n) const {
    switch (n) {
        case 1:
            return PlayerCount() >= 3;
        case 2:
            return PlayerCount() >= 4;
        default:
            return true;  // panels 3 and 4 always share their column
    }
}

void CBoardView::ComputePanelExtents() {
    const int cw = m_tiles.m_cellWidth;
    const int ch = m_tiles.m_cellHeight;
    const CSize background = m_tiles.GetBackgroundSize();
    const bool roundToBackground =
        background.cx > 0 && background.cy > 0 && (background.cx > 1 || background.cy > 1);
    for (int n = 1; n <= 4; ++n) {
        const CPlayerPanel& panel = m_panels[n - 1];
        const CSize portrait = panel.GetPortraitSize();
        const CSize counter = panel.GetCounterSize();
        // 1. Portrait height used.
        const int portraitHeight = IsHalved(n) ? portrait.cy / PORTRAIT_HALVES : portrait.cy;
        // 2. and 3. The portrait above a row of one piece and the counter.
        CSize extent(std::max(portrait.cx, cw + counter.cx), portraitHeight + std::max(ch, counter.cy));
        // 4. A patterned background is laid in whole tiles.
        if (roundToBackground) {
            extent.cx = RoundUp(extent.cx, background.cx);
            extent.cy = RoundUp(extent.cy, background.cy);
        }
        m_extents[n - 1] = extent;
    }
}

CSize CBoardView::GetBoardSize() const {
    if (m_pGame == nullptr) return CSize(0, 0);
    return CSize(m_tiles.m_cellWidth * m_pGame->m_width, m_tiles.m_cellHeight * m_pGame->m_height);
}

CSize CBoardView::GetLeftColumnSize() const {
    if (PlayerCount() > 2)
        return CSize(std::max(m_extents[0].cx, m_extents[2].cx), m_extents[0].cy + m_extents[2].cy);
    return m_extents[0];
}

CSize CBoardView::GetRightColumnSize() const {
    if (PlayerCount() > 3)
        return CSize(std::max(m_extents[1].cx, m_extents[3].cx), m_extents[1].cy + m_extents[3].cy);
    return m_extents[1];
}

CSize CBoardView::GetTotalSize() const {
    const CSize left = GetLeftColumnSize();
    const CSize board = GetBoardSize();
    const CSize right = GetRightColumnSize();
    return CSize(left.cx + board.cx + right.cx, std::max({board.cy, left.cy, right.cy}));
}

// --- painting ----------------------------------------------------------------------

void CBoardView::Paint(CDC* pDC) {
    if (m_pGame == nullptr || pDC == nullptr) return;
    const CSize total = GetTotalSize();

    // A colour target of exactly the picture's size, such as the window's
    // paint context, takes the picture straight away: drawing it off screen
    // and copying it over in one blit would leave every pixel the same, since
    // the board background first covers the whole picture, and nobody sees
    // the target before Paint returns. The target's colours for monochrome
    // sources are those of a new context while the picture is drawn.
    if (DrawsStraightInto(pDC, total)) {
        const COLORREF bk = pDC->SetBkColor(RGB(255, 255, 255));
        const COLORREF text = pDC->SetTextColor(RGB(0, 0, 0));
        DrawPicture(pDC, total);
        pDC->SetBkColor(bk);
        pDC->SetTextColor(text);
        return;
    }

    // 2. The off-screen picture.
    CBitmap picture;
    if (!picture.CreateCompatibleBitmap(pDC, total.cx, total.cy)) return;
    {
        CBitmapDC dc(pDC, &picture);
        DrawPicture(&dc, total);
        // 6. One copy to the target.
        pDC->BitBlt(0, 0, total.cx, total.cy, &dc, 0, 0, SRCCOPY);
    }
    // 7. The context has given the picture back; the picture is deleted with `picture`.
}

bool CBoardView::DrawsStraightInto(CDC* pDC, CSize total) const {
    const HBITMAP target = pDC->GetCurrentBitmap();
    if (target == nullptr || target->bitsPixel != 32 || target->width != total.cx ||
        target->height != total.cy)
        return false;
    // The background must cover every pixel of a new, black picture: a colour
    // bitmap of the size it records, free to be selected for the fill.
    const CSpriteBitmap& background = m_tiles.m_background;
    const HBITMAP ground = background.GetSafeHandle();
    return ground != nullptr && ground != target && ground->bitsPixel == 32 && ground->holder == nullptr &&
           ground->width == background.m_width && ground->height == background.m_height &&
           background.m_width > 0 && background.m_height > 0;
}

bool CBoardView::CellBasesCoverTheBoard(CDC* pDC) const {
    // Each cell's base is then copied whole, opaque, colour onto colour, over
    // exactly the cell's own cw x ch pixels.
    const HBITMAP target = pDC->GetCurrentBitmap();
    const CSpriteBitmap& base = m_tiles.m_cellBase;
    const HBITMAP tile = base.GetSafeHandle();
    return target != nullptr && target->bitsPixel == 32 && tile != nullptr && tile != target &&
           tile->bitsPixel == 32 && tile->holder == nullptr && m_tiles.m_cellWidth > 0 &&
           m_tiles.m_cellHeight > 0 && base.m_width == m_tiles.m_cellWidth &&
           base.m_height == m_tiles.m_cellHeight && tile->width == base.m_width &&
           tile->height == base.m_height;
}

void CBoardView::DrawPicture(CDC* pDC, CSize total) {
    // 1. Geometry.
    const CSize board = GetBoardSize();
    const CSize left = GetLeftColumnSize();
    const int cw = m_tiles.m_cellWidth;
    const int ch = m_tiles.m_cellHeight;
    const int count = PlayerCount();

    // 3. Background over everything. A solid background need not be laid
    //    under the board where the opaque cell bases cover every pixel of it
    //    later anyway (about four fifths of the largest picture); a tiled one
    //    must be laid in one piece, since its tiles start at the rectangle's
    //    corner.
    const int x0 = left.cx;
    const int y0 = (total.cy - board.cy) / 2;
    if (m_tiles.m_background.m_width == 1 && m_tiles.m_background.m_height == 1 &&
        CellBasesCoverTheBoard(pDC)) {
        m_tiles.FillBackground(pDC, RECT{0, 0, total.cx, y0});
        m_tiles.FillBackground(pDC, RECT{0, y0 + board.cy, total.cx, total.cy});
        m_tiles.FillBackground(pDC, RECT{0, y0, x0, y0 + board.cy});
        m_tiles.FillBackground(pDC, RECT{x0 + board.cx, y0, total.cx, y0 + board.cy});
    } else {
        m_tiles.FillBackground(pDC, RECT{0, 0, total.cx, total.cy});
    }

    // 4. Panels 1 to 4.
    const int rightEdge = left.cx + board.cx;
    DrawPanel(pDC, 1, 0, 0);
    DrawPanel(pDC, 2, rightEdge, 0);
    if (count > 2) DrawPanel(pDC, 3, 0, m_extents[0].cy);
    if (count > 3) DrawPanel(pDC, 4, rightEdge, m_extents[1].cy);

    // 5. The cells, row by row; none at all without a cell size.
    if (cw > 0 && ch > 0) {
        for (int r = 1; r <= m_pGame->m_height; ++r) {
            for (int c = 1; c <= m_pGame->m_width; ++c) {
                const int x = x0 + (c - 1) * cw;
                const int y = y0 + (r - 1) * ch;
                const bool selected = c == m_selectedColumn && r == m_selectedRow;
                m_tiles.DrawCellBase(pDC, x, y);
                m_tiles.DrawCellContent(
                    pDC, x, y, m_pGame->GetCell(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r)),
                    selected);
            }
        }
    }
}

void CBoardView::DrawPanel(CDC* pDC, int n, int x0, int y0) {
    if (m_pGame == nullptr || n < 1 || n > 4 || (n >= 3 && n > PlayerCount())) return;
    CPlayerPanel& panel = m_panels[n - 1];
    const BYTE code = PANEL_CODES[n - 1];
    const bool halved = IsHalved(n);
    const CSize extent = m_extents[n - 1];
    CSize column = n % 2 == 1 ? GetLeftColumnSize() : GetRightColumnSize();
    const CSize portrait = panel.GetPortraitSize();
    const CSize counter = panel.GetCounterSize();
    const int cw = m_tiles.m_cellWidth;
    const int ch = m_tiles.m_cellHeight;

    // 1. Portrait height used and the row below it.
    const int portraitHeight = halved ? portrait.cy / PORTRAIT_HALVES : portrait.cy;
    const int rowWidth = cw + counter.cx;
    const int rowHeight = std::max(counter.cy, ch);

    // 2. Background over the panel's share of its column.
    if (halved) column.cy /= 2;
    panel.FillBackground(pDC, RECT{x0, y0, x0 + column.cx, y0 + column.cy});

    // 3. Portrait, centred in the extent together with the row.
    const int px = x0 + (extent.cx - portrait.cx) / 2;
    const int py = y0 + (extent.cy - rowHeight - portraitHeight) / 2;
    if (halved)
        panel.DrawPortraitTop(pDC, px, py);
    else
        panel.DrawPortrait(pDC, px, py);

    // 4. to 6. The row: the piece (bright for the player to move), then the counter.
    const int rx = x0 + (extent.cx - rowWidth) / 2;
    const int ry = py + portraitHeight;
    m_tiles.DrawCellContent(pDC, rx, ry, code, m_pGame->m_current == code);
    panel.DrawCounter(pDC, rx + cw, ry, m_pGame->GetPieceCount(code));
}

// --- hit testing and selection --------------------------------------------------------

CPoint CBoardView::CellFromPoint(int x, int y) const {
    const int cw = m_tiles.m_cellWidth;
    const int ch = m_tiles.m_cellHeight;
    if (m_pGame == nullptr || cw <= 0 || ch <= 0) return CPoint(0, 0);
    const CSize left = GetLeftColumnSize();
    const CSize board = GetBoardSize();
    const CSize total = GetTotalSize();
    // 1. Offsets into the board.
    const int dx = x - left.cx;
    const int dy = y - (total.cy - board.cy) / 2;
    // 2. Outside the board.
    if (dx < 0 || dy < 0 || dx >= board.cx || dy >= board.cy) return CPoint(0, 0);
    // 3. and 4. The cell.
    const int column = dx / cw + 1;
    const int row = dy / ch + 1;
    if (column > m_pGame->m_width || row > m_pGame->m_height) return CPoint(0, 0);
    return CPoint(column, row);
}

bool CBoardView::SelectCell(int x, int y, bool fromPoint) {
    if (m_pGame == nullptr) return false;
    if (fromPoint) {
        const CPoint cell = CellFromPoint(x, y);
        x = cell.x;
        y = cell.y;
    }
    if (x < 1 || x > m_pGame->m_width || y < 1 || y > m_pGame->m_height) return false;
    m_selectedColumn = static_cast<BYTE>(x);
    m_selectedRow = static_cast<BYTE>(y);
    return true;
}

void CBoardView::ClearSelection() {
    m_selectedColumn = 0;
    m_selectedRow = 0;
}

CPoint CBoardView::GetSelection() const { return CPoint(m_selectedColumn, m_selectedRow); }
