#pragma once
// The keyboard cell's focus frame: drawn over the finished picture of the
// board, on the cell's own square, so that the picture under it is the board
// view's and nothing else changes.
//
// Two looks: a solid frame where Space or Enter would do something, and a
// broken (dashed) one where it would do nothing, told apart by shape as well
// as by colour. Both keep inside the cell.

#include "platform/draw/DC.h"
#include "platform/draw/WinTypes.h"

enum class FocusLook {
    Acts,         // solid: a press here does something
    DoesNothing,  // dashed: a press here does nothing
};

// Width of the frame in pixels, from the cell's edge inwards.
inline constexpr int FOCUS_FRAME_WIDTH = 4;
// Length of one dash and of one gap of the dashed look.
inline constexpr int FOCUS_DASH = 4;
// The colours: a dark outline on both sides of a bright band, so the frame
// shows on every tile.
inline constexpr COLORREF FOCUS_OUTLINE = RGB(0, 0, 0);
inline constexpr COLORREF FOCUS_BAND = RGB(255, 214, 0);

// Draws the frame of that look inside cell (picture coordinates, unscaled).
// Nothing for an empty rectangle. At scale 2 (a picture painted at twice the
// size) the frame is the same frame with every place and size doubled.
void DrawFocusFrame(CDC* pDC, const RECT& cell, FocusLook look, int scale = 1);
