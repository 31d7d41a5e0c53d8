#pragma once
// Resource numbers: every resource the program loads, in one place.

// --- icon, main menu, accelerators, title (one number for all four) ------------
#define IDR_MAINFRAME 128

// --- board tiles (36 x 36, key colour RGB(0, 99, 0) in the corners) -------------
#define IDB_BLOCKED 150
#define IDB_CELL_BASE 151
#define IDB_P1 152
#define IDB_P1_SELECTED 153
#define IDB_P4_SELECTED 154
#define IDB_P2_SELECTED 155
#define IDB_P3 156
#define IDB_P3_SELECTED 157
#define IDB_P4 158
#define IDB_P2 159

// --- player panels ---------------------------------------------------------------
#define IDB_DIGITS_COMPUTER 161      // 160 x 32, ten 16 x 32 digits, white on cyan
#define IDB_PORTRAIT_COMPUTER 162    // 128 x 256, on grey RGB(131, 131, 131)
#define IDB_PANEL_BG_COMPUTER 163    // 1 x 1, RGB(131, 131, 131)
#define IDB_DIGITS_HUMAN 165         // 160 x 32, ten 16 x 32 digits, white on magenta
#define IDB_PORTRAIT_HUMAN 166       // 128 x 256, on green RGB(8, 107, 8)
#define IDB_PANEL_BG_HUMAN 167       // 1 x 1, RGB(8, 107, 8)

// --- board background --------------------------------------------------------------
#define IDB_BOARD_BG 168             // 1 x 1, RGB(0, 99, 0)
