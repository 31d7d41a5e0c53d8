#pragma once
// Cell codes, player flags and numbers, seat kinds and the setters' result codes.
//
// A player's cell code is a single bit and doubles as the player's flag: the
// same value names the player to move, indexes (through its number) the
// player tables and marks the computer player's own side.

#include <cstdint>

// --- cell codes -------------------------------------------------------------
inline constexpr std::uint8_t CELL_EMPTY = 0;
inline constexpr std::uint8_t CELL_P1 = 1;
inline constexpr std::uint8_t CELL_P2 = 2;
inline constexpr std::uint8_t CELL_P3 = 4;
inline constexpr std::uint8_t CELL_P4 = 8;
inline constexpr std::uint8_t CELL_BLOCKED = 16;
// Never stored: the answer of GetCell for a coordinate outside the board.
inline constexpr std::uint8_t CELL_OFFBOARD = 0x80;

// --- seat kinds -------------------------------------------------------------
inline constexpr std::uint8_t PK_HUMAN = 1;
inline constexpr std::uint8_t PK_COMPUTER = 2;

// --- setter results (negative = refused, nothing changed) --------------------
inline constexpr std::int8_t ERR_RANGE = -5;   // coordinate off the board; player count outside 2..4
inline constexpr std::int8_t ERR_CODE = -4;    // not a code that can be placed
inline constexpr std::int8_t ERR_NEEDS3 = -3;  // player 3's code with fewer than 3 players
inline constexpr std::int8_t ERR_NEEDS4 = -2;  // player 4's code with fewer than 4 players
inline constexpr std::int8_t ERR_PLAYER = -1;  // the flag names no player of this game

// --- player numbers ---------------------------------------------------------
// 1, 2, 4, 8, 16 -> 1, 2, 3, 4, 5; anything else -> 0.
std::uint8_t FlagToNumber(std::uint8_t flag);
// 1, 2, 3, 4, 5 -> 1, 2, 4, 8, 16; anything else -> 0.
std::uint8_t NumberToFlag(std::uint16_t number);

// --- turn order -------------------------------------------------------------
// The flag after `flag` in turn order: 1, 2, 4, 8 upwards, wrapping from the
// last seat of a game of `playerCount` players to player 1. A code that is
// not a player's flag is answered unchanged. The rules and the computer
// player's search both pass the turn with this.
constexpr std::uint8_t NextInTurnOrder(std::uint8_t flag, std::uint16_t playerCount) {
    switch (flag) {
        case CELL_P1:
            return CELL_P2;
        case CELL_P2:
            return playerCount >= 3 ? CELL_P3 : CELL_P1;
        case CELL_P3:
            return playerCount == 4 ? CELL_P4 : CELL_P1;
        case CELL_P4:
            return CELL_P1;
        default:
            return flag;
    }
}
