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
