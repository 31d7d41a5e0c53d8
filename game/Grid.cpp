/*
 * Keeps the cell codes in one vector per column and turns coordinates counted from 1 into indices
 * counted from 0. Both resizing methods change the storage together with the two size bytes, and
 * cell access tests a coordinate against both. Codes are stored as given, so the rules about
 * allowed codes stay with the caller.
 */
#include "game/Grid.h"

#include <algorithm>

#include "game/CellCodes.h"

CGrid::CGrid(std::uint8_t width, std::uint8_t height) { ResizeAndClear(width, height); }

std::uint8_t CGrid::GetCell(std::uint8_t x, std::uint8_t y) const {
    if (x == 0 || x > m_width || y == 0 || y > m_height) return CELL_OFFBOARD;
    // The storage test never fails while the size bytes and the storage agree;
    // it keeps a broken invariant from turning into a read outside the board.
    if (x > m_columns.size() || y > m_columns[x - 1].size()) return CELL_OFFBOARD;
    return m_columns[x - 1][y - 1];
}

void CGrid::SetCell(std::uint8_t x, std::uint8_t y, std::uint8_t code) {
    if (x == 0 || x > m_width || y == 0 || y > m_height) return;
    if (x > m_columns.size() || y > m_columns[x - 1].size()) return;
    m_columns[x - 1][y - 1] = code;
}

void CGrid::Resize(std::uint8_t width, std::uint8_t height) {
    m_columns.resize(width);
    // Old columns are cut or extended at the bottom; columns just added are still of length 0 here
    // and get their empty cells from this loop.
    for (auto& column : m_columns) column.resize(height, CELL_EMPTY);
    m_width = width;
    m_height = height;
}

void CGrid::ResizeAndClear(std::uint8_t width, std::uint8_t height) {
    m_columns.resize(width);
    for (auto& column : m_columns) {
        column.resize(height);
        // Resizing alone would keep the old codes of cells that survive it.
        std::fill(column.begin(), column.end(), CELL_EMPTY);
    }
    m_width = width;
    m_height = height;
}

std::uint32_t CGrid::CountCells(std::uint8_t code) const {
    std::uint32_t count = 0;
    for (const auto& column : m_columns)
        count += static_cast<std::uint32_t>(std::count(column.begin(), column.end(), code));
    return count;
}

std::uint16_t CGrid::WriteCells(std::uint8_t* buffer) const {
    std::uint16_t n = 0;
    buffer[n++] = m_height;
    buffer[n++] = m_width;
    // At width 255 the counter wraps from 255 to 0 and would stay within the limit for good; the
    // test against 0 ends the loop.
    for (std::uint8_t x = 1; x <= m_width && x != 0; ++x)
        for (std::uint8_t y = 1; y <= m_height && y != 0; ++y) buffer[n++] = GetCell(x, y);
    return n;
}

bool CGrid::StorageMatchesSize() const {
    if (m_columns.size() != m_width) return false;
    return std::all_of(m_columns.begin(), m_columns.end(),
                       [this](const auto& column) { return column.size() == m_height; });
}
