#pragma once
// The window layer's own numbers: window messages, command codes, the
// standard commands that the layer itself knows, and the flags of the few
// calls that take them.

#include "platform/draw/WinTypes.h"

// --- window messages -----------------------------------------------------------------
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_CONTEXTMENU = 0x007B;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;

// --- keys ---------------------------------------------------------------------------------
// Virtual-key codes, of WM_KEYDOWN and of the accelerator tables
// (AccelEntry, platform/window/WindowResources.h). Letters are their capital.
inline constexpr UINT VK_BACK = 0x08;
inline constexpr UINT VK_RETURN = 0x0D;
inline constexpr UINT VK_ESCAPE = 0x1B;
inline constexpr UINT VK_SPACE = 0x20;
inline constexpr UINT VK_LEFT = 0x25;
inline constexpr UINT VK_UP = 0x26;
inline constexpr UINT VK_RIGHT = 0x27;
inline constexpr UINT VK_DOWN = 0x28;
inline constexpr UINT VK_INSERT = 0x2D;
inline constexpr UINT VK_DELETE = 0x2E;
inline constexpr UINT VK_APPS = 0x5D;  // the context-menu key
inline constexpr UINT VK_F1 = 0x70;    // F1 to F24 follow in order
inline constexpr UINT VK_F10 = 0x79;
// The modifier keys held, in MessageArgs::flags of WM_KEYDOWN.
inline constexpr UINT MK_SHIFT = 0x0004;
inline constexpr UINT MK_CONTROL = 0x0008;
inline constexpr UINT MK_ALT = 0x0020;

// --- notification codes carried by WM_COMMAND -------------------------------------------
inline constexpr int CN_COMMAND = 0;             // a command from a menu, a key or a button
inline constexpr int CN_UPDATE_COMMAND_UI = -1;  // asks for a command's enabled and checked state
inline constexpr int EN_UPDATE = 0x0400;         // an edit's text is about to be shown changed

// --- standard commands -------------------------------------------------------------------
inline constexpr UINT ID_APP_ABOUT = 57664;
inline constexpr UINT ID_APP_EXIT = 57665;
inline constexpr UINT ID_EDIT_COPY = 57634;
inline constexpr UINT ID_EDIT_CUT = 57635;
inline constexpr UINT ID_EDIT_PASTE = 57637;
inline constexpr UINT ID_EDIT_UNDO = 57643;
inline constexpr UINT ID_EDIT_REDO = 57644;
inline constexpr UINT ID_NEXT_PANE = 57680;
inline constexpr UINT ID_PREV_PANE = 57681;
// The string that names the application.
inline constexpr UINT AFX_IDS_APP_TITLE = 57344;

// --- dialog results and button ids --------------------------------------------------------
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// --- window styles -------------------------------------------------------------------------
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;
inline constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
inline constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;

// --- calls' flags ---------------------------------------------------------------------------
inline constexpr UINT RDW_INVALIDATE = 0x0001;
inline constexpr UINT RDW_ERASE = 0x0004;
inline constexpr UINT RDW_UPDATENOW = 0x0100;
inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_SHOWNORMAL = 1;
