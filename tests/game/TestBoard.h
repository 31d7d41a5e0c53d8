#pragma once
// Positions in tests are pictures: one string per row, top row first.
//   '.' empty   '1'..'4' a player's piece   '#' blocked
// The game is set up the way the program sets one up: Reset, then EditCell
// for every cell, with player 1 to move.

#include <string>
#include <vector>

#include "game/Game.h"

inline CGame GameFromPicture(const std::vector<std::string>& rows, std::uint8_t players) {
    CGame game;
    const auto height = static_cast<std::uint8_t>(rows.size());
    const auto width = static_cast<std::uint8_t>(rows.empty() ? 0 : rows[0].size());
    game.Reset(width, height, players);
    for (std::uint8_t y = 1; y <= height; ++y) {
        for (std::uint8_t x = 1; x <= width; ++x) {
            const char c = rows[y - 1][x - 1];
            const std::uint8_t code = c == '#'                 ? CELL_BLOCKED
                                      : (c >= '1' && c <= '4') ? NumberToFlag(c - '0')
                                                               : CELL_EMPTY;
            game.EditCell(x, y, code);
        }
    }
    return game;
}

inline std::vector<std::string> PictureOf(const CGame& game) {
    std::vector<std::string> rows;
    for (std::uint8_t y = 1; y <= game.m_height; ++y) {
        std::string row;
        for (std::uint8_t x = 1; x <= game.m_width; ++x) {
            const std::uint8_t code = game.GetCell(x, y);
            row += code == CELL_EMPTY ? '.' : code == CELL_BLOCKED ? '#' : char('0' + FlagToNumber(code));
        }
        rows.push_back(row);
    }
    return rows;
}
