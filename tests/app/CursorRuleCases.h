#pragma once
// The move-helper cursor rule as a table: one row for each test of the rule,
// each one that a later test would decide the other way. The cursor tests
// and the keyboard cell's frame both take their cases from here, so the two
// agree by construction.

#include <string>
#include <vector>

#include "platform/draw/WinTypes.h"

namespace cursorrule {

inline const std::vector<std::string> kBoard = {"1.2..",  //
                                                ".#...",  //
                                                "1....",  //
                                                "...1.",  //
                                                "2...."};

struct Case {
    const char* name;
    bool playMode, gameOver, helper, computerToMove;
    CPoint selected;  // (0, 0): none
    int column, row;  // 0, 0: a point off the board
    bool arrow;       // the arrow; false for the no-entry sign
};

inline const std::vector<Case> kCases = {
    {"edit mode", false, false, true, false, {0, 0}, 2, 1, true},
    {"game over", true, true, true, false, {0, 0}, 2, 1, true},
    {"option off", true, false, false, false, {0, 0}, 2, 1, true},
    {"computer to move", true, false, true, true, {0, 0}, 2, 1, true},
    {"off the board", true, false, true, false, {0, 0}, 0, 0, true},
    {"off the board with a piece selected", true, false, true, false, {1, 1}, 0, 0, true},
    {"nothing selected: own piece", true, false, true, false, {0, 0}, 1, 1, true},
    {"nothing selected: empty cell", true, false, true, false, {0, 0}, 2, 1, false},
    {"nothing selected: blocked cell", true, false, true, false, {0, 0}, 2, 2, false},
    {"nothing selected: opponent", true, false, true, false, {0, 0}, 3, 1, false},
    {"selected: the piece itself", true, false, true, false, {1, 1}, 1, 1, true},
    {"selected: empty next to it", true, false, true, false, {1, 1}, 2, 1, true},
    {"selected: empty two away", true, false, true, false, {1, 1}, 3, 3, true},
    {"selected: empty three away", true, false, true, false, {1, 1}, 4, 1, false},
    {"selected: blocked next to it", true, false, true, false, {1, 1}, 2, 2, false},
    {"selected: opponent two away", true, false, true, false, {1, 1}, 3, 1, false},
    {"selected: own piece two away", true, false, true, false, {1, 1}, 1, 3, false},
};

}  // namespace cursorrule
