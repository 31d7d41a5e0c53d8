#pragma once
// CTileSet: the board background, the ten cell tiles and the last move's two
// marks, and the cell size they agree on.

#include "display/SpriteBitmap.h"
#include "platform/draw/DC.h"
#include "platform/draw/WinTypes.h"

class CTileSet {
public:
    // --- loading ------------------------------------------------------------------
    // Unload, load the thirteen bitmaps, make the eight pieces, the blocked tile
    // and the two marks transparent, then CheckSizes. False when the ten cell
    // tiles and the marks are not of one square size; the cell size is then 0 x 0. At scale 2 the bitmaps are
    // the double-size art (each number + DOUBLE_SIZE_BITMAPS).
    bool Load(int scale = 1);
    // Deletes every bitmap; the cell size becomes 0 x 0.
    void Unload();
    // Player 1's tile must be square, and the other nine cell tiles and the
    // two marks of its size;
    // only then the cell size is set to it. The background may have any size.
    bool CheckSizes();
    CSize GetBackgroundSize() const;

    // --- drawing -------------------------------------------------------------------
    // Fills the rectangle with the board background (a solid colour when it is 1 x 1).
    void FillBackground(CDC* pDC, RECT rect);
    // The cell base tile at (x, y), opaque.
    void DrawCellBase(CDC* pDC, int x, int y);
    // The tile of a cell code at (x, y), transparent: players 1 to 4 (the bright
    // form when selected) and blocked; nothing for empty or any other code.
    void DrawCellContent(CDC* pDC, int x, int y, BYTE code, bool selected);
    // The last move's mark at (x, y), transparent, over what the cell holds:
    // its landing cell's (landing) or its source's.
    void DrawMark(CDC* pDC, int x, int y, bool landing);

    // --- tiles, in loading-table order ---------------------------------------------
    CSpriteBitmap m_background;
    CSpriteBitmap m_cellBase;
    CSpriteBitmap m_blocked;
    // m_pieces[n - 1][0] is player n's piece, [n - 1][1] its selected form.
    CSpriteBitmap m_pieces[4][2];
    // The landing cell's mark and the source's.
    CSpriteBitmap m_landingMark;
    CSpriteBitmap m_sourceMark;

    // The common size of the ten cell tiles; 0 x 0 while no valid set is loaded.
    int m_cellWidth = 0;
    int m_cellHeight = 0;
};
