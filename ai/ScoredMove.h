#pragma once
// ScoredMove: one candidate move of the computer player and its score, the
// record every search of ai/ answers with.

#include <cstdint>

// The coordinates go to MakeMove in this order. A move whose coordinates are
// all 0 is no move (ChooseMove without candidates).
struct ScoredMove {
    std::uint8_t fromX = 0;
    std::uint8_t fromY = 0;
    std::uint8_t toX = 0;
    std::uint8_t toY = 0;
    std::int32_t score = 0;

    bool IsNone() const { return fromX == 0; }
    bool operator==(const ScoredMove&) const = default;
};
