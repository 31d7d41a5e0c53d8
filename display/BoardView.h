#pragma once
// CBoardView: the picture of the bound game. Lays out the board between two
// columns of player panels, paints it into an off-screen bitmap that reaches
// the target in one copy, maps points to cells and keeps the selected cell.
// The game file format is not the view's: it lives in game/GameFile.h.
//
// Layout, in whole pixels: the left column holds panel 1 (and panel 3 below it
// with three or four players), the right column panel 2 (and panel 4 with four
// players); panels are aligned to the top. The board lies between the columns,
// centred vertically (rounded down). A panel that shares its column is halved:
// it shows the upper half of its portrait.

#include <cstdint>

#include "display/PlayerPanel.h"
#include "display/TileSet.h"
#include "platform/draw/DC.h"
#include "platform/draw/WinTypes.h"

class CGame;

class CBoardView {
public:
    // --- binding and layout ----------------------------------------------------------
    // Binds the game (not owned), clears the selection, loads the bitmaps for its
    // seats and computes the panel extents. Must run before the first paint.
    void AttachGame(CGame* pGame);
    // Panels 1 and 2 always, 3 with three or more players, 4 with four, each for
    // its player's kind; then the tile set. Panels of absent players keep what
    // they held.
    void LoadBitmaps();
    // The area of each of the four panels, from its portrait (halved when it
    // shares its column), one cell and the counter.
    void ComputePanelExtents();
    // Cell size times the board's columns and rows; 0 x 0 without a game.
    CSize GetBoardSize() const;
    CSize GetLeftColumnSize() const;
    CSize GetRightColumnSize() const;
    // Columns and board side by side; height of the tallest.
    CSize GetTotalSize() const;

    // --- painting -------------------------------------------------------------------
    // Draws the whole picture (background, panels 1 to 4, then the cells row by
    // row) off screen and copies it to (0, 0) of pDC in one blit. Without a game
    // nothing is drawn; with a 0 x 0 cell size no cell is drawn. A colour
    // target of exactly the picture's size (the window's paint context) gets
    // the same pixels drawn straight into it, without the copy.
    void Paint(CDC* pDC);
    // Paints only the part of the picture inside clip (picture coordinates,
    // which are pDC's, the picture lying at its (0, 0)): every pixel of clip
    // that lies on the picture becomes exactly what Paint(pDC) would make it,
    // and no other pixel of pDC is written. Only the background strips,
    // panels and cells that meet clip are drawn, off screen in a bitmap of the
    // clip's size, then copied over in one blit. A clip that covers the whole
    // picture is a full Paint.
    void Paint(CDC* pDC, const RECT& clip);
    // Panel n (1 to 4) with its area's top-left corner at (x, y); nothing for a
    // panel whose player is not seated.
    void DrawPanel(CDC* pDC, int n, int x, int y);

    // --- painting for dense screens ---------------------------------------------------
    // The scale both Paint calls draw at: 1, or 2 from the double-size art, every
    // part at twice its place and size, so that the painted picture is
    // GetTotalSize() times two and the clip is in its pixels. The layout, the
    // hit test and every rectangle this view gives stay in the picture's own
    // pixels. SetPaintScale(2) loads the double-size art for the seats of now
    // (as LoadBitmaps does, which loads it again while the scale is 2); it is
    // refused, and the scale stays or goes back to 1, unless every bitmap the
    // picture uses has a double-size form of exactly twice its width and
    // height. Any scale other than 1 and 2 is refused the same way.
    bool SetPaintScale(int scale);
    int GetPaintScale() const { return m_paintScale; }

    // --- where things are drawn (picture coordinates) ----------------------------------
    // Cell (column, row), both from 1; an empty rectangle for a cell off the
    // board, without a game or without a cell size.
    RECT GetCellRect(int column, int row) const;
    // Everything panel n (1 to 4) may draw: its background, portrait, piece and
    // counter. Empty for a panel whose player is not seated.
    RECT GetPanelRect(int n) const;
    // The panel's piece, whose bright form marks the player to move (both forms
    // covered), and its three-digit counter, as drawn on a colour target such
    // as the window's paint context. Empty as above.
    RECT GetPanelPieceRect(int n) const;
    RECT GetPanelCounterRect(int n) const;

    // --- hit testing and selection ----------------------------------------------------
    // The cell (column, row) drawn under the client point, or (0, 0) for none.
    CPoint CellFromPoint(int x, int y) const;
    // Selects the cell at a client point (fromPoint) or the cell (x, y). True when
    // it is a cell of the board; otherwise false and the selection is unchanged.
    bool SelectCell(int x, int y, bool fromPoint);
    void ClearSelection();
    // (column, row) of the selected cell, (0, 0) when none.
    CPoint GetSelection() const;

    // --- the last move's marks ------------------------------------------------------------
    // Marks the landing cell (to) and the source (from: the emptied cell of a
    // jump, the cloning piece of a clone) in the picture, drawn over what the
    // cells hold; (0, 0) for none. AttachGame clears them.
    void SetLastMove(CPoint from, CPoint to);
    CPoint GetLastMoveFrom() const { return m_markFrom; }
    CPoint GetLastMoveTo() const { return m_markTo; }

    // --- state --------------------------------------------------------------------------
    BYTE m_selectedColumn = 0;
    BYTE m_selectedRow = 0;
    CTileSet m_tiles;
    CPlayerPanel m_panels[4];
    CSize m_extents[4];
    CGame* m_pGame = nullptr;

private:
    CPoint m_markFrom;
    CPoint m_markTo;
    // The double-size art, loaded only while the paint scale is 2.
    int m_paintScale = 1;
    CTileSet m_tiles2;
    CPlayerPanel m_panels2[4];
    const CTileSet& TilesAt(int scale) const { return scale == 2 ? m_tiles2 : m_tiles; }
    // True when each bitmap of the double-size art that the picture uses is
    // twice the size of its counterpart.
    bool DoubleSizeArtMatches() const;

    // Where the parts of panel n lie with its area's corner at (x0, y0).
    struct PanelParts {
        bool halved = false;
        RECT background;
        CPoint portrait;
        RECT portraitRect;
        CPoint row;  // the piece; the counter follows one cell width to its right
        RECT piece;
        RECT counter;
    };
    // A counter drawn on a target that is not in colour may reach further.
    PanelParts GetPanelParts(int n, int x0, int y0, bool colourTarget) const;
    // The top-left corner of panel n's area.
    CPoint GetPanelOrigin(int n) const;
    bool IsPanelShown(int n) const;
    // True when each digit of panel n's counter lands inside its own cell.
    bool CounterStaysInItsCells(int n, bool colourTarget) const;
    // Panel n's parts, already placed in pDC's coordinates (the paint scale's
    // pixels), drawing only those that meet clip, from the art of that scale.
    void DrawPanelIn(CDC* pDC, int n, const PanelParts& parts, const RECT& clip, int scale);
    int PlayerCount() const;
    bool IsHalved(int n) const;
    // True when the picture may be drawn straight into the target: a colour
    // bitmap of exactly the picture's size, and a board background that will
    // cover all of it first.
    bool DrawsStraightInto(CDC* pDC, CSize total) const;
    // True when the cell bases will cover every pixel of the board opaquely.
    bool CellBasesCoverTheBoard(CDC* pDC, const CTileSet& tiles) const;
    // Background, panels and cells that meet clip into a context whose (0, 0)
    // is the point `origin`; clip and origin are in the pixels of the paint
    // scale, total is the picture's size in its own pixels.
    void DrawPicture(CDC* pDC, CSize total, const RECT& clip, CPoint origin);
};
