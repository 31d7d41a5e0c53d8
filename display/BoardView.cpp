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

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Intersect(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

bool Meets(const RECT& a, const RECT& b) { return !IsEmpty(Intersect(a, b)); }

// The smallest rectangle holding both; an empty one adds nothing.
RECT Join(const RECT& a, const RECT& b) {
    if (IsEmpty(a)) return b;
    if (IsEmpty(b)) return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

RECT Moved(const RECT& r, CPoint by) {
    return RECT{r.left - by.x, r.top - by.y, r.right - by.x, r.bottom - by.y};
}

RECT SizedRect(int x, int y, int cx, int cy) { return RECT{x, y, x + cx, y + cy}; }

RECT Scaled(const RECT& r, int scale) {
    return RECT{r.left * scale, r.top * scale, r.right * scale, r.bottom * scale};
}

bool HasTwiceTheSize(const CSpriteBitmap& doubled, const CSpriteBitmap& single) {
    return doubled.m_width == 2 * single.m_width && doubled.m_height == 2 * single.m_height;
}

// The part of a fill of rect with tiles of the given size (laid from rect's
// top-left corner) that reaches clip: it starts on a tile corner, so the tiles
// laid from it keep the phase of those laid from rect's corner, and ends
// where clip or rect ends. Empty when they do not meet.
RECT TiledPart(const RECT& rect, CSize tile, const RECT& clip) {
    RECT part = Intersect(rect, clip);
    if (IsEmpty(part) || tile.cx <= 0 || tile.cy <= 0) return part;
    part.left -= (part.left - rect.left) % tile.cx;
    part.top -= (part.top - rect.top) % tile.cy;
    return part;
}

// A clip that lets everything through.
constexpr RECT EVERYWHERE{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};

}  // namespace

// --- binding and layout --------------------------------------------------------

void CBoardView::AttachGame(CGame* pGame) {
    m_pGame = pGame;
    ClearSelection();
    SetLastMove(CPoint(0, 0), CPoint(0, 0));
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
    if (m_paintScale == 2) {
        if (m_pGame != nullptr) {
            const int count = PlayerCount();
            for (int n = 1; n <= 4; ++n) {
                if (n <= 2 || n <= count)
                    m_panels2[n - 1].LoadForKind(m_pGame->GetPlayerKind(PANEL_CODES[n - 1]), 2);
            }
        }
        m_tiles2.Load(2);
    }
}

bool CBoardView::SetPaintScale(int scale) {
    if (scale == m_paintScale) return scale == 1 || DoubleSizeArtMatches();
    if (scale == 2) {
        m_paintScale = 2;
        LoadBitmaps();
        if (DoubleSizeArtMatches()) return true;
    }
    // Back to the art alone.
    m_paintScale = 1;
    m_tiles2.Unload();
    for (CPlayerPanel& panel : m_panels2) panel.Unload();
    return scale == 1;
}

bool CBoardView::DoubleSizeArtMatches() const {
    const CTileSet& a = m_tiles;
    const CTileSet& b = m_tiles2;
    if (!HasTwiceTheSize(b.m_background, a.m_background) || !HasTwiceTheSize(b.m_cellBase, a.m_cellBase) ||
        !HasTwiceTheSize(b.m_blocked, a.m_blocked) || !HasTwiceTheSize(b.m_landingMark, a.m_landingMark) ||
        !HasTwiceTheSize(b.m_sourceMark, a.m_sourceMark) || b.m_cellWidth != 2 * a.m_cellWidth ||
        b.m_cellHeight != 2 * a.m_cellHeight)
        return false;
    for (int p = 0; p < 4; ++p) {
        for (int form = 0; form < 2; ++form) {
            if (!HasTwiceTheSize(b.m_pieces[p][form], a.m_pieces[p][form])) return false;
        }
    }
    for (int n = 1; n <= 4; ++n) {
        if (!IsPanelShown(n)) continue;
        const CPlayerPanel& single = m_panels[n - 1];
        const CPlayerPanel& doubled = m_panels2[n - 1];
        if (!HasTwiceTheSize(doubled.m_portrait, single.m_portrait) ||
            !HasTwiceTheSize(doubled.m_digits, single.m_digits) ||
            !HasTwiceTheSize(doubled.m_background, single.m_background) ||
            doubled.m_portrait.GetSafeHandle() == nullptr)
            return false;
    }
    return true;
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
    const CSize painted(total.cx * m_paintScale, total.cy * m_paintScale);

    // A colour target of exactly the picture's size, such as the window's
    // paint context, takes the picture straight away: drawing it off screen
    // and copying it over in one blit would leave every pixel the same, since
    // the board background first covers the whole picture, and nobody sees
    // the target before Paint returns. The target's colours for monochrome
    // sources are those of a new context while the picture is drawn.
    if (DrawsStraightInto(pDC, painted)) {
        const COLORREF bk = pDC->SetBkColor(RGB(255, 255, 255));
        const COLORREF text = pDC->SetTextColor(RGB(0, 0, 0));
        DrawPicture(pDC, total, RECT{0, 0, painted.cx, painted.cy}, CPoint(0, 0));
        pDC->SetBkColor(bk);
        pDC->SetTextColor(text);
        return;
    }

    // 2. The off-screen picture.
    CBitmap picture;
    if (!picture.CreateCompatibleBitmap(pDC, painted.cx, painted.cy)) return;
    {
        CBitmapDC dc(pDC, &picture);
        DrawPicture(&dc, total, RECT{0, 0, painted.cx, painted.cy}, CPoint(0, 0));
        // 6. One copy to the target.
        pDC->BitBlt(0, 0, painted.cx, painted.cy, &dc, 0, 0, SRCCOPY);
    }
    // 7. The context has given the picture back; the picture is deleted with `picture`.
}

void CBoardView::Paint(CDC* pDC, const RECT& clip) {
    if (m_pGame == nullptr || pDC == nullptr) return;
    const CSize total = GetTotalSize();
    const RECT whole{0, 0, total.cx * m_paintScale, total.cy * m_paintScale};
    const RECT area = Intersect(clip, whole);
    if (IsEmpty(area)) return;
    if (area == whole) {
        Paint(pDC);
        return;
    }

    // The area is drawn off screen, shifted so that its corner is the
    // bitmap's (0, 0): the bitmap's edges cut every draw to the area, and the
    // pixels inside it go through the same operations, in the same order, as
    // those of a full paint, which starts on a black off-screen picture too.
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    CBitmap part;
    if (!part.CreateCompatibleBitmap(pDC, width, height)) return;
    {
        CBitmapDC dc(pDC, &part);
        DrawPicture(&dc, total, area, CPoint(area.left, area.top));
        pDC->BitBlt(area.left, area.top, width, height, &dc, 0, 0, SRCCOPY);
    }
}

bool CBoardView::DrawsStraightInto(CDC* pDC, CSize total) const {
    const HBITMAP target = pDC->GetCurrentBitmap();
    if (target == nullptr || target->bitsPixel != 32 || target->width != total.cx ||
        target->height != total.cy)
        return false;
    // The background must cover every pixel of a new, black picture: a colour
    // bitmap of the size it records, free to be selected for the fill.
    const CSpriteBitmap& background = TilesAt(m_paintScale).m_background;
    const HBITMAP ground = background.GetSafeHandle();
    return ground != nullptr && ground != target && ground->bitsPixel == 32 && ground->holder == nullptr &&
           ground->width == background.m_width && ground->height == background.m_height &&
           background.m_width > 0 && background.m_height > 0;
}

bool CBoardView::CellBasesCoverTheBoard(CDC* pDC, const CTileSet& tiles) const {
    // Each cell's base is then copied whole, opaque, colour onto colour, over
    // exactly the cell's own cw x ch pixels.
    const HBITMAP target = pDC->GetCurrentBitmap();
    const CSpriteBitmap& base = tiles.m_cellBase;
    const HBITMAP tile = base.GetSafeHandle();
    return target != nullptr && target->bitsPixel == 32 && tile != nullptr && tile != target &&
           tile->bitsPixel == 32 && tile->holder == nullptr && tiles.m_cellWidth > 0 &&
           tiles.m_cellHeight > 0 && base.m_width == tiles.m_cellWidth &&
           base.m_height == tiles.m_cellHeight && tile->width == base.m_width &&
           tile->height == base.m_height;
}

void CBoardView::DrawPicture(CDC* pDC, CSize total, const RECT& clip, CPoint origin) {
    // 1. Geometry, in the picture's own pixels; each place is drawn at s times
    //    its coordinates, from the art of that scale.
    const int s = m_paintScale;
    CTileSet& tiles = s == 2 ? m_tiles2 : m_tiles;
    const CSize board = GetBoardSize();
    const CSize left = GetLeftColumnSize();
    const int cw = m_tiles.m_cellWidth;
    const int ch = m_tiles.m_cellHeight;

    // 3. Background over everything. A solid background need not be laid
    //    under the board where the opaque cell bases cover every pixel of it
    //    later anyway (about four fifths of the largest picture); a tiled one
    //    must be laid in one piece, since its tiles start at the rectangle's
    //    corner. Of each strip only the part that meets the clip is filled.
    const int x0 = left.cx;
    const int y0 = (total.cy - board.cy) / 2;
    const CSize ground = m_tiles.GetBackgroundSize();
    if (ground.cx == 1 && ground.cy == 1 && CellBasesCoverTheBoard(pDC, tiles)) {
        const RECT strips[] = {
            RECT{0, 0, total.cx, y0},
            RECT{0, y0 + board.cy, total.cx, total.cy},
            RECT{0, y0, x0, y0 + board.cy},
            RECT{x0 + board.cx, y0, total.cx, y0 + board.cy},
        };
        for (const RECT& strip : strips) {
            const RECT part = Intersect(Scaled(strip, s), clip);
            if (!IsEmpty(part)) tiles.FillBackground(pDC, Moved(part, origin));
        }
    } else {
        const RECT part =
            TiledPart(Scaled(RECT{0, 0, total.cx, total.cy}, s), tiles.GetBackgroundSize(), clip);
        if (!IsEmpty(part)) tiles.FillBackground(pDC, Moved(part, origin));
    }

    // 4. Panels 1 to 4.
    const HBITMAP target = pDC->GetCurrentBitmap();
    const bool colourTarget = target != nullptr && target->bitsPixel == 32;
    for (int n = 1; n <= 4; ++n) {
        if (!IsPanelShown(n)) continue;
        const CPoint at = GetPanelOrigin(n);
        PanelParts parts = GetPanelParts(n, at.x, at.y, colourTarget);
        const RECT bounds =
            Scaled(Join(Join(parts.background, parts.portraitRect), Join(parts.piece, parts.counter)), s);
        if (!Meets(bounds, clip)) continue;
        // The parts, placed in the target's pixels.
        parts.background = Moved(Scaled(parts.background, s), origin);
        parts.portraitRect = Moved(Scaled(parts.portraitRect, s), origin);
        parts.piece = Moved(Scaled(parts.piece, s), origin);
        parts.counter = Moved(Scaled(parts.counter, s), origin);
        parts.portrait = CPoint(parts.portrait.x * s - origin.x, parts.portrait.y * s - origin.y);
        parts.row = CPoint(parts.row.x * s - origin.x, parts.row.y * s - origin.y);
        DrawPanelIn(pDC, n, parts, Moved(clip, origin), s);
    }

    // 5. The cells that meet the clip, row by row; none at all without a cell size.
    if (cw > 0 && ch > 0 && Meets(clip, Scaled(RECT{x0, y0, x0 + board.cx, y0 + board.cy}, s))) {
        const int bx = s * x0, by = s * y0, sw = s * cw, sh = s * ch;
        const int firstColumn = std::max(1, (std::max(clip.left, bx) - bx) / sw + 1);
        const int lastColumn = std::min<int>(m_pGame->m_width, (clip.right - 1 - bx) / sw + 1);
        const int firstRow = std::max(1, (std::max(clip.top, by) - by) / sh + 1);
        const int lastRow = std::min<int>(m_pGame->m_height, (clip.bottom - 1 - by) / sh + 1);
        for (int r = firstRow; r <= lastRow; ++r) {
            for (int c = firstColumn; c <= lastColumn; ++c) {
                const int x = bx + (c - 1) * sw - origin.x;
                const int y = by + (r - 1) * sh - origin.y;
                const bool selected = c == m_selectedColumn && r == m_selectedRow;
                tiles.DrawCellBase(pDC, x, y);
                tiles.DrawCellContent(
                    pDC, x, y, m_pGame->GetCell(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r)),
                    selected);
                if (c == m_markTo.x && r == m_markTo.y)
                    tiles.DrawMark(pDC, x, y, true);
                else if (c == m_markFrom.x && r == m_markFrom.y)
                    tiles.DrawMark(pDC, x, y, false);
            }
        }
    }
}

bool CBoardView::IsPanelShown(int n) const {
    return m_pGame != nullptr && n >= 1 && n <= 4 && (n <= 2 || n <= PlayerCount());
}

CPoint CBoardView::GetPanelOrigin(int n) const {
    const int rightEdge = GetLeftColumnSize().cx + GetBoardSize().cx;
    switch (n) {
        case 1:
            return CPoint(0, 0);
        case 2:
            return CPoint(rightEdge, 0);
        case 3:
            return CPoint(0, m_extents[0].cy);
        default:
            return CPoint(rightEdge, m_extents[1].cy);
    }
}

bool CBoardView::CounterStaysInItsCells(int n, bool colourTarget) const {
    // A digit is a keyed copy of its own cell when it is drawn opaque, or
    // when the strip is in colour and each digit's cell starts with the
    // strip's key colour; otherwise the whole strip is drawn at the digit's
    // place (see CSpriteBitmap::DrawGridCellTransparent). A target that is
    // not in colour always takes the second way.
    const CSpriteBitmap& digits = m_panels[n - 1].m_digits;
    const HBITMAP strip = digits.GetSafeHandle();
    if (strip == nullptr || !digits.m_transparent) return true;
    const CSize cell = digits.GetGridCellSize(CPlayerPanel::DIGIT_COLUMNS, 1);
    if (!colourTarget || strip->bitsPixel != 32 || cell.cx <= 0 || cell.cy <= 0) return false;
    const std::uint32_t key = strip->ColourRow(0)[0];
    for (int d = 0; d < CPlayerPanel::DIGIT_COLUMNS; ++d) {
        const int x = d * cell.cx;
        if (x >= strip->width || strip->ColourRow(0)[x] != key) return false;
    }
    return true;
}

CBoardView::PanelParts CBoardView::GetPanelParts(int n, int x0, int y0, bool colourTarget) const {
    PanelParts parts;
    if (!IsPanelShown(n)) return parts;
    const CPlayerPanel& panel = m_panels[n - 1];
    const CSize extent = m_extents[n - 1];
    CSize column = n % 2 == 1 ? GetLeftColumnSize() : GetRightColumnSize();
    const CSize portrait = panel.GetPortraitSize();
    const CSize counter = panel.GetCounterSize();
    const int cw = m_tiles.m_cellWidth;
    const int ch = m_tiles.m_cellHeight;
    parts.halved = IsHalved(n);

    // 1. Portrait height used and the row below it.
    const int portraitHeight = parts.halved ? portrait.cy / PORTRAIT_HALVES : portrait.cy;
    const int rowWidth = cw + counter.cx;
    const int rowHeight = std::max(counter.cy, ch);

    // 2. Background over the panel's share of its column.
    if (parts.halved) column.cy /= 2;
    parts.background = SizedRect(x0, y0, column.cx, column.cy);

    // 3. Portrait, centred in the extent together with the row.
    parts.portrait =
        CPoint(x0 + (extent.cx - portrait.cx) / 2, y0 + (extent.cy - rowHeight - portraitHeight) / 2);
    parts.portraitRect = SizedRect(parts.portrait.x, parts.portrait.y, portrait.cx, portraitHeight);

    // 4. to 6. The row: the piece, in either form, then the counter.
    parts.row = CPoint(x0 + (extent.cx - rowWidth) / 2, parts.portrait.y + portraitHeight);
    for (const CSpriteBitmap& piece : m_tiles.m_pieces[n - 1])
        parts.piece = Join(parts.piece, SizedRect(parts.row.x, parts.row.y, piece.m_width, piece.m_height));
    const CSpriteBitmap& digits = panel.m_digits;
    const int counterX = parts.row.x + cw;
    if (CounterStaysInItsCells(n, colourTarget)) {
        parts.counter = SizedRect(counterX, parts.row.y, counter.cx, counter.cy);
    } else {
        // Each digit may then cover a strip's width and height from its place.
        const HBITMAP strip = digits.GetSafeHandle();
        const int digitWidth = digits.m_width / CPlayerPanel::DIGIT_COLUMNS;
        const int width = std::max(digits.m_width, strip != nullptr ? strip->width : 0);
        const int height = std::max(digits.m_height, strip != nullptr ? strip->height : 0);
        for (int d = 0; d < CPlayerPanel::COUNTER_DIGITS; ++d)
            parts.counter =
                Join(parts.counter, SizedRect(counterX + d * digitWidth, parts.row.y, width, height));
    }
    return parts;
}

void CBoardView::DrawPanel(CDC* pDC, int n, int x0, int y0) {
    if (!IsPanelShown(n) || pDC == nullptr) return;
    const HBITMAP target = pDC->GetCurrentBitmap();
    DrawPanelIn(pDC, n, GetPanelParts(n, x0, y0, target != nullptr && target->bitsPixel == 32), EVERYWHERE,
                1);
}

void CBoardView::DrawPanelIn(CDC* pDC, int n, const PanelParts& parts, const RECT& clip, int scale) {
    if (!IsPanelShown(n)) return;
    CPlayerPanel& panel = scale == 2 ? m_panels2[n - 1] : m_panels[n - 1];
    CTileSet& tiles = scale == 2 ? m_tiles2 : m_tiles;
    const BYTE code = PANEL_CODES[n - 1];

    // 2. Background over the panel's share of its column.
    const RECT ground =
        TiledPart(parts.background, CSize(panel.m_background.m_width, panel.m_background.m_height), clip);
    if (!IsEmpty(ground)) panel.FillBackground(pDC, ground);

    // 3. Portrait.
    if (Meets(parts.portraitRect, clip)) {
        if (parts.halved)
            panel.DrawPortraitTop(pDC, parts.portrait.x, parts.portrait.y);
        else
            panel.DrawPortrait(pDC, parts.portrait.x, parts.portrait.y);
    }

    // 4. to 6. The row: the piece (bright for the player to move), then the counter.
    if (Meets(parts.piece, clip))
        tiles.DrawCellContent(pDC, parts.row.x, parts.row.y, code, m_pGame->m_current == code);
    if (Meets(parts.counter, clip))
        panel.DrawCounter(pDC, parts.row.x + tiles.m_cellWidth, parts.row.y, m_pGame->GetPieceCount(code));
}

// --- where things are drawn -------------------------------------------------------------

RECT CBoardView::GetCellRect(int column, int row) const {
    const int cw = m_tiles.m_cellWidth;
    const int ch = m_tiles.m_cellHeight;
    if (m_pGame == nullptr || cw <= 0 || ch <= 0 || column < 1 || row < 1 || column > m_pGame->m_width ||
        row > m_pGame->m_height)
        return RECT{};
    const CSize board = GetBoardSize();
    const int x = GetLeftColumnSize().cx + (column - 1) * cw;
    const int y = (GetTotalSize().cy - board.cy) / 2 + (row - 1) * ch;
    return SizedRect(x, y, cw, ch);
}

RECT CBoardView::GetPanelRect(int n) const {
    if (!IsPanelShown(n)) return RECT{};
    const CPoint at = GetPanelOrigin(n);
    const PanelParts parts = GetPanelParts(n, at.x, at.y, true);
    return Join(Join(parts.background, parts.portraitRect), Join(parts.piece, parts.counter));
}

RECT CBoardView::GetPanelPieceRect(int n) const {
    if (!IsPanelShown(n)) return RECT{};
    const CPoint at = GetPanelOrigin(n);
    return GetPanelParts(n, at.x, at.y, true).piece;
}

RECT CBoardView::GetPanelCounterRect(int n) const {
    if (!IsPanelShown(n)) return RECT{};
    const CPoint at = GetPanelOrigin(n);
    return GetPanelParts(n, at.x, at.y, true).counter;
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

void CBoardView::SetLastMove(CPoint from, CPoint to) {
    m_markFrom = from;
    m_markTo = to;
}
