// CMainFrame: members, message map, creation, window size and close.

#include "app/MainFrame.h"

#include "app/BoardTexts.h"
#include "game/Opening.h"
#include "platform/draw/Region.h"
#include "platform/window/PaintDC.h"
#include "resources/ResourceIds.h"

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() {
    // The window and its timers go before the game the view points at.
    DestroyWindow();
}

const MessageMap* CMainFrame::MessageMapOf() {
    static constexpr MessageMapEntry entries[] = {
        MapCreate<&CMainFrame::OnCreate>(),
        MapSetFocus<&CMainFrame::OnSetFocus>(),
        MapPaint<&CMainFrame::OnPaint>(),
        MapMouse<WM_LBUTTONDOWN, &CMainFrame::OnLButtonDown>(),
        MapCommand<&CMainFrame::OnSaveGame>(ID_GAME_SAVE),
        MapCommand<&CMainFrame::OnLoadGame>(ID_GAME_LOAD),
        MapCommand<&CMainFrame::OnNewGame>(ID_GAME_NEW),
        MapCommand<&CMainFrame::OnToggleEditMode>(ID_EDIT_BOARD_MODE),
        MapUpdate<&CMainFrame::OnUpdateToggleEditMode>(ID_EDIT_BOARD_MODE),
        MapUpdate<&CMainFrame::OnUpdateCellPlayer3>(ID_CELL_PLAYER3),
        MapUpdate<&CMainFrame::OnUpdateCellPlayer4>(ID_CELL_PLAYER4),
        MapContextMenu<&CMainFrame::OnContextMenu>(),
        MapCommand<&CMainFrame::OnCellBlocked>(ID_CELL_BLOCKED),
        MapCommand<&CMainFrame::OnCellEmpty>(ID_CELL_EMPTY),
        MapCommand<&CMainFrame::OnCellPlayer1>(ID_CELL_PLAYER1),
        MapCommand<&CMainFrame::OnCellPlayer2>(ID_CELL_PLAYER2),
        MapCommand<&CMainFrame::OnCellPlayer3>(ID_CELL_PLAYER3),
        MapCommand<&CMainFrame::OnCellPlayer4>(ID_CELL_PLAYER4),
        MapMouse<WM_MOUSEMOVE, &CMainFrame::OnMouseMove>(),
        MapKeyDown<&CMainFrame::OnKeyDown>(),
        MapTimer<&CMainFrame::OnTimer>(),
        MapClose<&CMainFrame::OnClose>(),
        MapCommand<&CMainFrame::OnMoveHelper>(ID_HELP_MOVE_HELPER),
        MapUpdate<&CMainFrame::OnUpdateMoveHelper>(ID_HELP_MOVE_HELPER),
        MapCommand<&CMainFrame::OnEditCopy>(ID_EDIT_COPY),
        MapCommand<&CMainFrame::OnShowLastMove>(ID_HELP_SHOW_LAST_MOVE),
        MapUpdate<&CMainFrame::OnUpdateShowLastMove>(ID_HELP_SHOW_LAST_MOVE),
        MapCommand<&CMainFrame::OnEditUndo>(ID_EDIT_UNDO),
        MapUpdate<&CMainFrame::OnUpdateEditUndo>(ID_EDIT_UNDO),
        MapCommand<&CMainFrame::OnEditRedo>(ID_EDIT_REDO),
        MapUpdate<&CMainFrame::OnUpdateEditRedo>(ID_EDIT_REDO),
    };
    static constexpr MessageMap map = {&CFrameWnd::MessageMapOf, entries};
    return &map;
}

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) {
    return CFrameWnd::OnCmdMsg(nID, nCode, pCmdUI);
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CFrameWnd::PreCreateWindow(cs)) return FALSE;
    // A border and a system menu only: no sizing border, no minimise or
    // maximise box. Only the program sizes the window.
    cs.style = WS_BORDER | WS_SYSMENU;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    cs.lpszClass = AfxRegisterWndClass(0, nullptr, nullptr, nullptr);
    return TRUE;
}

int CMainFrame::OnCreate(CREATESTRUCT* lpCreateStruct) {
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
    SetIcon(IDR_MAINFRAME);
    SetUpStartUpGame(m_game);
    m_bPlayMode = 1;
    m_bMoveHelper = 0;
    m_bShowLastMove = 0;
    m_nComputerTimer = 0;
    SetAccessibleGrid(this);
    PutGameOnBoard();
    AnnounceOnFocus(SetupText("New game", m_game));
    return 0;
}

void CMainFrame::OnSetFocus(CWnd* pOldWnd) {
    (void)pOldWnd;
    // Back from a menu, a dialog or a message box: a reader is told again
    // that the keyboard cell, not the board as a whole, has the focus.
    if (m_bKeyCellShown) NotifyAccessibility(ACC_FOCUS_RETURNED);
    if (!m_toldOnFocus.empty()) {
        Announce(m_toldOnFocus);
        m_toldOnFocus.clear();
    }
}

void CMainFrame::AnnounceOnFocus(const std::string& text) {
    if (HasKeyboardFocus()) {
        m_toldOnFocus.clear();
        Announce(text);
    } else {
        m_toldOnFocus = text;
    }
}

void CMainFrame::OnClose() { CFrameWnd::OnClose(); }

void CMainFrame::FitWindowToBoard() {
    const CSize total = m_view.GetTotalSize();
    RECT window{};
    RECT client{};
    GetWindowRect(&window);
    GetClientRect(&client);
    const int width = (window.right - window.left) - (client.right - client.left) + total.cx;
    const int height = (window.bottom - window.top) - (client.bottom - client.top) + total.cy;
    MoveWindow(window.left, window.top, width, height, TRUE);
    InvalidateAll();
}

void CMainFrame::PutGameOnBoard() {
    m_view.AttachGame(&m_game);
    m_keyCell = BoardCell{1, 1};
    m_bKeyCellShown = false;
    m_recentMoves.clear();
    m_history.Clear();
    FitWindowToBoard();
    NotifyAccessibility(ACC_GRID_SIZE | ACC_CELLS | ACC_FOCUS | ACC_DESCRIPTION);
    // Nothing searched for the game that was here is played on this one; a
    // tick still pending from it times no turn of this game.
    m_search.Drop();
    m_timerPlayer = 0;
    m_bComputerMoveDue = false;
    // The last game's move is not this one's: the status bar is empty again.
    Announce(std::string());
    StartComputerTimerIfDue();
}

BoardCell CMainFrame::CellAt(CPoint point) const {
    return BoardCell::FromView(m_view.CellFromPoint(point.x, point.y));
}

BoardCell CMainFrame::SelectedCell() const { return BoardCell::FromView(m_view.GetSelection()); }

void CMainFrame::StartComputerTimerIfDue() {
    if (m_game.m_gameOver != 0 || m_game.GetPlayerKind(m_game.m_current) != PK_COMPUTER) return;
    // After an Undo the computers wait for Redo to run out or a new move.
    if (m_history.CanRedo()) return;
    // The player thinks while it waits: the search runs off the window
    // thread from now, and the tick plays what it found.
    m_nComputerTimer = SetTimer(COMPUTER_TIMER_ID, COMPUTER_TIMER_MS, nullptr);
    if (m_nComputerTimer == 0) return;
    m_timerPlayer = m_game.m_current;
    m_bComputerMoveDue = false;
    m_search.Start(m_game, PositionKeysSoFar());
}
