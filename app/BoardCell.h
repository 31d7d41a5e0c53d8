#pragma once
// BoardCell: one cell of the board as the frame's handlers pass it on, in the
// byte coordinates the game's operations take. The view reports cells as
// CPoint (column, row); BoardCell::FromView is the one place that turns them
// into bytes.

#include <cstdint>

#include "platform/draw/WinTypes.h"

struct BoardCell {
    std::uint8_t x = 0;  // column, 1 to the board's width; 0 for no cell
    std::uint8_t y = 0;  // row, 1 to the board's height; 0 for no cell

    // The view's (column, row); (0, 0), or anything beyond a byte, is no cell.
    static BoardCell FromView(CPoint cell) {
        if (cell.x < 1 || cell.x > 255 || cell.y < 1 || cell.y > 255) return {};
        return {static_cast<std::uint8_t>(cell.x), static_cast<std::uint8_t>(cell.y)};
    }

    // No cell: a point beside the board, or no selection.
    bool IsNone() const { return x == 0 || y == 0; }

    friend bool operator==(const BoardCell&, const BoardCell&) = default;
};
