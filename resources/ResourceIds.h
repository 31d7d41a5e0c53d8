#pragma once
// Resource numbers: every resource the program loads, in one place.

// --- icon, main menu, accelerators, title (one number for all four) ------------
#define IDR_MAINFRAME 128
#define IDR_CELL_MENU 142
#define IDD_ABOUTBOX 100
#define IDD_NEWGAME 143

// --- the program's commands -------------------------------------------------------
#define ID_GAME_NEW 57600
#define ID_GAME_SAVE 57603
#define ID_GAME_LOAD 32772
#define ID_GAME_SAVE_PROMPT 32773  // a string only: no menu item or key carries it
#define ID_EDIT_BOARD_MODE 32774
#define ID_CELL_EMPTY 32775
#define ID_CELL_PLAYER1 32776
#define ID_CELL_PLAYER2 32777
#define ID_CELL_PLAYER3 32778
#define ID_CELL_PLAYER4 32779
#define ID_CELL_BLOCKED 32780
#define ID_HELP_MOVE_HELPER 32781
#define ID_HELP_SHOW_LAST_MOVE 32782

// --- New Game dialog controls -------------------------------------------------------
#define IDC_WIDTH_SPIN 1001
#define IDC_WIDTH 1002
#define IDC_HEIGHT_SPIN 1003
#define IDC_HEIGHT 1004
#define IDC_PLAYERS 1005
#define IDC_PLAYERS_SPIN 1006
#define IDC_SEAT1 1007
#define IDC_SEAT3 1008
#define IDC_SEAT2 1009
#define IDC_SEAT4 1010
#define IDC_SEAT1_LABEL 1012
#define IDC_SEAT2_LABEL 1013
#define IDC_SEAT3_LABEL 1014
#define IDC_SEAT4_LABEL 1015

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

// --- the last move's marks, drawn over a cell (36 x 36, key colour RGB(0, 99, 0)) ---
#define IDB_MARK_LANDING 169  // gold corner brackets: where the last move landed
#define IDB_MARK_SOURCE 170   // silver corner ticks: the piece that jumped or cloned

// --- player panels ---------------------------------------------------------------
#define IDB_DIGITS_COMPUTER 161    // 160 x 32, ten 16 x 32 digits, white on cyan
#define IDB_PORTRAIT_COMPUTER 162  // 128 x 256, on grey RGB(131, 131, 131)
#define IDB_PANEL_BG_COMPUTER 163  // 1 x 1, RGB(131, 131, 131)
#define IDB_DIGITS_HUMAN 165       // 160 x 32, ten 16 x 32 digits, white on magenta
#define IDB_PORTRAIT_HUMAN 166     // 128 x 256, on green RGB(8, 107, 8)
#define IDB_PANEL_BG_HUMAN 167     // 1 x 1, RGB(8, 107, 8)

// --- board background --------------------------------------------------------------
#define IDB_BOARD_BG 168  // 1 x 1, RGB(0, 99, 0)

// --- the same bitmaps drawn at twice the size, for dense screens -------------------
// Bitmap id + DOUBLE_SIZE_BITMAPS is bitmap id drawn at twice its width and
// height, with the same key colours and grounds (bitmaps/<id>@2x.bmp).
#define DOUBLE_SIZE_BITMAPS 1000
