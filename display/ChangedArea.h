#pragma once
// What of the picture changes between two moments of a game: the rectangles
// to repaint after a click, a computer move or an edit, worked out from the
// game and the selection before and after, whatever the event was.

#include <vector>

#include "display/BoardView.h"
#include "platform/draw/WinTypes.h"

class CGame;

// The rectangles of the view's picture (picture coordinates) whose pixels
// may differ between the picture of `before` with the cell selectedBefore
// selected and that of `after` with selectedAfter:
//   - each cell whose code or selected state differs;
//   - for each seated player, the panel's counter when the piece count
//     differs and the panel's piece when it gains or loses the bright form
//     of the player to move.
// Cells come row by row, each row left to right, then panels 1 to 4, the
// piece before the counter. Nothing changed gives no rectangle. The whole
// picture, as one rectangle, whenever the two pictures are not laid out
// alike or the view is not laid out for them: a different board size, player
// count or seat kind between the games, or a view bound to no game or to one
// of another size or player count. The view's tile set and panels are those
// the picture is drawn with; the panels' rectangles are those drawn on a
// colour target (the window's paint context).
std::vector<RECT> ChangedArea(const CBoardView& view, const CGame& before, CPoint selectedBefore,
                              const CGame& after, CPoint selectedAfter);

// The number of pixels the rectangles cover, each pixel counted once.
long long CountAreaPixels(const std::vector<RECT>& area);
