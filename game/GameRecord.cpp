// CGame: the game record (player count, seats, board) inside the game file.

#include <cassert>

#include "game/Game.h"

std::uint16_t CGame::WriteGameRecord(std::uint8_t* buffer) const {
    std::uint16_t n = 0;
    buffer[n++] = static_cast<std::uint8_t>(m_playerCount);
    for (std::uint16_t i = 0; i < m_playerCount && i < m_players.size(); ++i) {
        buffer[n++] = m_players[i].kind;
        buffer[n++] = m_players[i].level;
    }
    return static_cast<std::uint16_t>(n + WriteCells(buffer + n));
}

std::uint16_t CGame::ReadGameRecord(const std::uint8_t* data, std::size_t available) {
    std::size_t pos = 0;
    // 1. Player count; its effects stand from here on.
    if (available < 1) return 0;
    if (SetPlayerCount(data[pos++]) < 0) return 0;
    const std::uint16_t players = m_playerCount;
    // 2. Seats: kind then level for each player.
    if (available - pos < 2u * players) return 0;
    bool seatsOk = true;
    for (std::uint16_t n = 1; n <= players; ++n) {
        if (SetPlayer(NumberToFlag(n), data[pos], data[pos + 1]) < 0) seatsOk = false;
        pos += 2;
    }
    if (!seatsOk) return 0;
    // 3. Size: the height byte comes first, then the width byte.
    if (available - pos < 2) return 0;
    const std::uint8_t height = data[pos];
    const std::uint8_t width = data[pos + 1];
    pos += 2;
    if (!SetBoardSize(width, height)) return 0;
    // 4. The cells, column by column, each under the editing rules; a refused
    //    cell keeps its code. EditCell would recount after every cell; the
    //    counts in between are never seen, so one recount at the end gives the
    //    same game without a quadratic cost on the largest boards.
    const std::size_t cells = static_cast<std::size_t>(width) * height;
    if (available - pos < cells) return 0;
    for (std::uint8_t x = 1; x <= width; ++x) {
        for (std::uint8_t y = 1; y <= height; ++y) {
            const std::uint8_t code = data[pos++];
            if (CheckPlacement(x, y, code) == 0) SetCell(x, y, code);
        }
    }
    RecountPieces();
    assert(IsConsistent());
    return static_cast<std::uint16_t>(pos);
}
