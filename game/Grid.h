#pragma once
// CGrid: a rectangle of cell-code bytes addressed from (1, 1), x first.
//
// Storage is column-major: cell (x, y) is byte y - 1 of column x - 1. The two
// size bytes change only together with the storage (Resize, ResizeAndClear),
// so every coordinate that passes the size test lies inside the storage.

#include <cstdint>
#include <vector>

class CGrid {
public:
    // An empty board of the given size (ResizeAndClear).
    CGrid(std::uint8_t width, std::uint8_t height);

    // --- cells ----------------------------------------------------------------
    // The cell's code, or CELL_OFFBOARD for x or y of 0 or beyond the size.
    std::uint8_t GetCell(std::uint8_t x, std::uint8_t y) const;
    // Stores the code unchecked; does nothing for a cell off the board.
    void SetCell(std::uint8_t x, std::uint8_t y, std::uint8_t code);

    // --- size (arguments are not range-checked here) --------------------------
    // Cells inside both the old and the new size keep their codes; new ones are empty.
    void Resize(std::uint8_t width, std::uint8_t height);
    // New size, every cell empty.
    void ResizeAndClear(std::uint8_t width, std::uint8_t height);

    // --- whole board ----------------------------------------------------------
    // Number of cells whose code equals `code` exactly.
    std::uint32_t CountCells(std::uint8_t code) const;
    // Writes height, width, then the cells column by column. The buffer must hold
    // 2 + width * height bytes; returns that count.
    std::uint16_t WriteCells(std::uint8_t* buffer) const;
    // True when the storage matches the two size bytes.
    bool StorageMatchesSize() const;

    bool operator==(const CGrid&) const = default;

    std::vector<std::vector<std::uint8_t>> m_columns;
    std::uint8_t m_height = 0;
    std::uint8_t m_width = 0;
};
