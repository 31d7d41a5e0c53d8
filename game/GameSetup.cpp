// CGame: setting a game up and editing its board.

#include <cassert>

#include "game/Game.h"

std::uint8_t CGame::Reset(std::uint8_t width, std::uint8_t height, std::uint8_t players) {
    std::uint8_t ok = SetBoardSize(width, height);
    if (ok) ok = SetPlayerCount(players) >= 0 ? 1 : 0;
    // The board takes the requested size and is emptied even when refused.
    ResizeAndClear(width, height);
    m_current = CELL_P1;
    m_gameOver = 0;
    return ok;
}

std::uint8_t CGame::SetBoardSize(std::uint8_t width, std::uint8_t height) {
    if (width < 4 || width > 32 || height < 4 || height > 32) return 0;
    Resize(width, height);
    return 1;
}

std::int8_t CGame::SetPlayerCount(std::uint8_t count) {
    if (count < 2 || count > 4) return ERR_RANGE;
    m_playerCount = count;
    m_players.resize(count);
    m_pieceCounts.resize(count, 0);
    // Take the pieces of dropped seats off the board: with two players the mask
    // clears player 3's and 4's bits, with three players player 4's bit.
    if (count < 4) {
        const std::uint8_t mask = (count == 2) ? 0x53 : 0x57;
        for (auto& column : m_columns)
            for (auto& cell : column) cell &= mask;
    }
    // The player to move must keep a seat; a dropped one hands the turn to player 1.
    if (FlagToNumber(m_current) > count) m_current = CELL_P1;
    RecountPieces();
    return static_cast<std::int8_t>(count);
}

std::int8_t CGame::SetPlayer(std::uint8_t flag, std::uint8_t kind, std::uint8_t level) {
    const std::uint8_t n = FlagToNumber(flag);
    if (static_cast<std::uint16_t>(n - 1) >= m_playerCount ||
        static_cast<std::uint16_t>(n - 1) >= m_players.size())
        return ERR_PLAYER;
    PlayerEntry& entry = m_players[n - 1];
    entry.SetKind(kind);
    if (kind == PK_COMPUTER) entry.SetComputer(level);
    return 0;
}

std::uint8_t CGame::SetCurrentPlayer(std::uint8_t flag) {
    // Only a seated player's flag; pieces of unseated players never stand on
    // the board, so this refuses nothing that could move.
    if (SeatIndex(flag) < 0) return 0;
    if (!CanMove(flag)) return 0;
    m_current = flag;
    return 1;
}

std::int8_t CGame::CheckPlacement(std::uint8_t x, std::uint8_t y, std::uint8_t code) const {
    if (x == 0 || x > m_width || y == 0 || y > m_height) return ERR_RANGE;
    switch (code) {
        case CELL_EMPTY:
        case CELL_P1:
        case CELL_P2:
        case CELL_BLOCKED:
            return 0;
        case CELL_P3:
            return m_playerCount < 3 ? ERR_NEEDS3 : 0;
        case CELL_P4:
            return m_playerCount < 4 ? ERR_NEEDS4 : 0;
        default:
            return ERR_CODE;
    }
}

std::int8_t CGame::EditCell(std::uint8_t x, std::uint8_t y, std::uint8_t code) {
    const std::int8_t refused = CheckPlacement(x, y, code);
    if (refused < 0) return refused;
    SetCell(x, y, code);
    RecountPieces();
    assert(IsConsistent());
    return static_cast<std::int8_t>(code);
}
