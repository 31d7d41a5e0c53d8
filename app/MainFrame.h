#pragma once
// CMainFrame: the one window. It owns the live game and the board view,
// receives every mouse message, command, key and timer tick, and hands each
// to its handler: creation and size here (MainFrame.cpp), play and the turn
// loop (MainFramePlay.cpp), board edit mode (MainFrameEdit.cpp), the game
// commands New, Save and Load (MainFrameFiles.cpp).

#include <cstdint>

#include "display/BoardView.h"
#include "game/Game.h"
#include "platform/Wnd.h"

// The computer-move timer: identifier and interval.
inline constexpr UINT COMPUTER_TIMER_ID = 2;
inline constexpr UINT COMPUTER_TIMER_MS = 2000;

// The next code of the edit-mode click cycle: 0 -> 1 -> 2 -> 4 -> 8 -> 16,
// and every other value (16 included) -> 0.
std::uint8_t NextEditCode(std::uint8_t code);

class CMainFrame : public CFrameWnd {
public:
    CMainFrame();
    ~CMainFrame() override;

    const MessageMap* GetMessageMap() const override { return MessageMapOf(); }
    static const MessageMap* MessageMapOf();
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Sizes the window so that its client area is exactly the picture.
    void FitWindowToBoard();

    // --- state -------------------------------------------------------------------------
    CGame m_game;
    CBoardView m_view;
    std::uint8_t m_bPlayMode = 1;  // 1 play mode, 0 board edit mode
    std::uint32_t m_nComputerTimer = 0;
    std::uint8_t m_bMoveHelper = 0;

    // --- lifecycle (MainFrame.cpp) -----------------------------------------------------------
    int OnCreate(CREATESTRUCT* lpCreateStruct);
    void OnSetFocus(CWnd* pOldWnd);
    void OnPaint();
    void OnClose();

    // --- play (MainFramePlay.cpp) ----------------------------------------------------------
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnTimer(UINT nIDEvent);
    void AnnounceResult();
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnMoveHelper();
    void OnUpdateMoveHelper(CCmdUI* pCmdUI);

    // --- board edit mode (MainFrameEdit.cpp) ------------------------------------------------
    void OnToggleEditMode();
    void OnUpdateToggleEditMode(CCmdUI* pCmdUI);
    void OnUpdateCellPlayer3(CCmdUI* pCmdUI);
    void OnUpdateCellPlayer4(CCmdUI* pCmdUI);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnCellBlocked();
    void OnCellEmpty();
    void OnCellPlayer1();
    void OnCellPlayer2();
    void OnCellPlayer3();
    void OnCellPlayer4();

    // --- game commands (MainFrameFiles.cpp) ---------------------------------------------------
    void OnNewGame();
    void OnSaveGame();
    void OnLoadGame();

private:
    // The whole picture painted again before the call returns.
    void Repaint();
    // Starts the computer-move timer when the game goes on and a computer
    // player is to move.
    void StartComputerTimerIfDue();
    // After a move (a human's or a computer's): nothing selected, the picture
    // painted again, then the result announced or the next computer move timed.
    void ShowMoveAndGoOn();
    // The selection when it is a piece of the player to move, else (0, 0).
    CPoint MoverSelection() const;
    // Edit-mode cell command: the selected cell takes the code.
    void SetSelectedCell(std::uint8_t code);

    // The cell the open cell menu was opened on, (0, 0) while none is open. A
    // computer move made while the menu is up clears the selection; the
    // command picked afterwards still belongs to this cell.
    CPoint m_cellMenuTarget;
};
