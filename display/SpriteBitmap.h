#pragma once
// CSpriteBitmap: a bitmap that knows its pixel size and whether it is drawn
// opaque or with a key colour left out, and that can draw itself whole or one
// cell of a grid cut out of it.
//
// The key colour is the colour of pixel (0, 0), read at every draw. Nothing is
// cached: each transparent draw builds its own mask, cut-out and work area.
// Without a bitmap every drawing operation draws nothing.

#include "platform/draw/Bitmap.h"
#include "platform/draw/DC.h"
#include "platform/draw/WinTypes.h"

class CSpriteBitmap : public CBitmap {
public:
    CSpriteBitmap() = default;
    ~CSpriteBitmap() override = default;

    // --- loading ------------------------------------------------------------------
    // Replaces the bitmap with resource id, then UpdateSize. FALSE when there is no
    // such resource; the sprite then holds nothing and measures 0 x 0.
    BOOL LoadFromResource(UINT id);
    // Rereads width and height from the bitmap (0 x 0 without one) and makes the
    // sprite opaque again.
    void UpdateSize();

    // --- whole bitmap ---------------------------------------------------------------
    // DrawTransparent when transparent, else DrawOpaque; top-left corner at (x, y).
    void Draw(CDC* pDC, int x, int y);
    void DrawOpaque(CDC* pDC, int x, int y);
    // Every destination pixel of (x, y, width, height) becomes the bitmap's pixel,
    // except where that equals the key colour; the destination is written once.
    void DrawTransparent(CDC* pDC, int x, int y);

    // --- grid cells -------------------------------------------------------------------
    // The bitmap seen as cols x rows equal cells: (width / cols, height / rows),
    // truncated; (0, 0) for a grid without columns or rows.
    CSize GetGridCellSize(int cols, int rows) const;
    // Draws cell (col, row), counted from 0, with its top-left corner at (x, y).
    void DrawGridCell(CDC* pDC, int x, int y, int cols, int rows, int col, int row);
    void DrawGridCellOpaque(CDC* pDC, int x, int y, int cols, int rows, int col, int row);
    // Only the cell's non-key pixels land; a cell outside the sheet shows nothing.
    // The cell is copied into a key-filled sheet-sized bitmap that is then drawn
    // transparently, so the key is the cell's own top-left pixel: a sheet keeps
    // its key colour at the top-left of every cell.
    void DrawGridCellTransparent(CDC* pDC, int x, int y, int cols, int rows, int col, int row);

    // --- helpers ----------------------------------------------------------------------
    // Pixel (0, 0), or CLR_INVALID without a bitmap.
    COLORREF GetKeyColor(CDC* pDC);
    // The background fill: a 1 x 1 bitmap fills the rectangle with its colour;
    // a larger one is tiled from the rectangle's top-left corner, column by
    // column, the last column and row clipped to the rectangle.
    void FillTiled(CDC* pDC, const RECT& rect);

    int m_width = 0;
    int m_height = 0;
    bool m_transparent = false;
};
