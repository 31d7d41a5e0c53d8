#pragma once
// CMainFrame: the one window. It owns the live game and the board view,
// receives every mouse message, command, key and timer tick, and hands each
// to its handler: creation and size here (MainFrame.cpp), play and the turn
// loop (MainFramePlay.cpp), board edit mode (MainFrameEdit.cpp), the game
// commands New, Save and Load (MainFrameFiles.cpp), keyboard play
// (MainFrameKeys.cpp), the board as a screen reader reads it
// (MainFrameAccess.cpp), Undo and Redo (MainFrameHistory.cpp) and Copy
// (MainFrameCopy.cpp).

#include <cstdint>
#include <string>
#include <vector>

#include "app/BoardCell.h"
#include "app/ComputerSearch.h"
#include "display/BoardView.h"
#include "display/FocusFrame.h"
#include "game/Game.h"
#include "game/GameHistory.h"
#include "platform/window/AccessibleGrid.h"
#include "platform/window/Wnd.h"

// The computer-move timer: identifier and interval.
inline constexpr UINT COMPUTER_TIMER_ID = 2;
inline constexpr UINT COMPUTER_TIMER_MS = 2000;

class CMainFrame : public CFrameWnd, public AccessibleGrid {
public:
    CMainFrame();
    ~CMainFrame() override;

    const MessageMap* GetMessageMap() const override { return MessageMapOf(); }
    static const MessageMap* MessageMapOf();
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Sizes the window so that its client area is exactly the picture.
    void FitWindowToBoard();
    // The live game is now the one on the board: the view bound to it (which
    // clears the selection), the window fitted to its picture, and the
    // computer-move timer started when a computer player is to move in a game
    // that goes on. Every set-up ends with it: start-up, New Game, Load.
    void PutGameOnBoard();

    // --- state -------------------------------------------------------------------------
    CGame m_game;
    CBoardView m_view;
    std::uint8_t m_bPlayMode = 1;  // 1 play mode, 0 board edit mode
    std::uint32_t m_nComputerTimer = 0;
    // The search for the computer player to move, started when its turn
    // came; its move is played on the tick, or when it arrives after the tick.
    ComputerSearch m_search{[this] { PlayComputerMoveWhenReady(); }};
    // The keys (PositionKey, ai/TreeSearch.h) of the positions this game has
    // been in since it was set up (start-up, New Game, Load), as far as the
    // history of Undo reaches back, without the position of now: the computer
    // player's search gets them, so that a player ahead does not repeat a
    // position. Steps taken back are not among them.
    std::vector<std::uint64_t> PositionKeysSoFar() const;
    std::uint8_t m_bMoveHelper = 0;
    // Show Last Move: the last move's landing cell and source marked.
    std::uint8_t m_bShowLastMove = 0;
    // The keyboard cell: where Space and Enter act; (1, 1) with each game put
    // on the board. Its focus frame is drawn only while it is shown: from the
    // first arrow key until a click on the board, New Game or Load.
    BoardCell m_keyCell{1, 1};
    bool m_bKeyCellShown = false;
    // The texts of the last moves played, oldest first, at most
    // kRecentMoveCount; none with each game put on the board.
    static constexpr std::size_t kRecentMoveCount = 5;
    std::vector<std::string> m_recentMoves;
    // Every move and board edit of the game on the board, to take back and
    // put back; a new one with each game put on the board.
    GameHistory m_history;

    // --- lifecycle (MainFrame.cpp) -----------------------------------------------------------
    int OnCreate(CREATESTRUCT* lpCreateStruct);
    void OnSetFocus(CWnd* pOldWnd);
    void OnPaint();
    void OnClose();

    // --- play (MainFramePlay.cpp) ----------------------------------------------------------
    // Turns the point into a cell and hands it to ClickCell.
    void OnLButtonDown(UINT nFlags, CPoint point);
    // What a click on the cell does in the current mode: in play mode select,
    // deselect or move; in board edit mode step the cell's code. A cell that
    // IsNone() is a click beside the board.
    void ClickCell(BoardCell cell);
    void OnTimer(UINT nIDEvent);
    // The end of a game, said once it is found over (a finished move, a
    // mode switch back to play or a Load): the result in a message box;
    // sayIt: its text is announced to a screen reader first (it is not when
    // the announcement of the last move or of the mode switch said it).
    void AnnounceResult(bool sayIt);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnMoveHelper();
    void OnUpdateMoveHelper(CCmdUI* pCmdUI);
    // The move-helper cursor rule for the pointer over a cell (IsNone():
    // beside the board): true for the arrow, false for the no-entry sign.
    bool ArrowOver(BoardCell cell) const;

    // --- keyboard play (MainFrameKeys.cpp) ------------------------------------------------
    // Arrow keys move the keyboard cell (the first one only shows it), Space
    // and Enter click it, Escape drops the selection, I and R have a screen
    // reader say the state of the game and the last moves; every other key
    // goes on to the default processing (Shift+F10: the context menu).
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // The focus frame's look on the keyboard cell: what the move-helper
    // cursor would show over it.
    FocusLook KeyCellLook() const;
    // Hides the keyboard cell's frame; true when it was shown (the picture
    // must then be painted again).
    bool HideKeyCell();

    // --- the board for a screen reader (MainFrameAccess.cpp) -------------------------------
    int GridColumns() const override;
    int GridRows() const override;
    std::string GridCellName(int column, int row) const override;
    bool IsGridCellSelected(int column, int row) const override;
    RECT GridCellRect(int column, int row) const override;
    CPoint GridFocusCell() const override;
    std::string GridName() const override;
    std::string WindowDescription() const override;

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

    // --- Undo and Redo (MainFrameHistory.cpp) -------------------------------------------------
    // Undo takes back the last step; in play mode, in a game with a person
    // seated, back to the last position where a person was to move (the
    // computer moves after it with the person's move). Redo puts back the
    // first step taken back, and in that game the computer moves after it,
    // up to the next position where a person is to move. A search or a wait
    // of a computer player stops; the computers move on by themselves only
    // once nothing is left to put back.
    void OnEditUndo();
    void OnEditRedo();
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnUpdateEditRedo(CCmdUI* pCmdUI);

    // --- Show Last Move (MainFrameHistory.cpp) ---------------------------------------------
    void OnShowLastMove();
    void OnUpdateShowLastMove(CCmdUI* pCmdUI);
    // The cells the picture marks as the last move's: with Show Last Move
    // on, the source and the landing cell of the last step done when it is a
    // move; (0, 0) each otherwise.
    void LastMoveMarks(CPoint& from, CPoint& to) const;

    // --- Copy (MainFrameCopy.cpp) ----------------------------------------------------------
    // The board onto the clipboard: its picture as a full paint draws it (a
    // PNG image) and as plain text (BoardDiagramText).
    void OnEditCopy();

    // --- game commands (MainFrameFiles.cpp) ---------------------------------------------------
    void OnNewGame();
    void OnSaveGame();
    void OnLoadGame();
    // What Load Game does once a file is chosen: the file read (bounded) and
    // put on the board, or refused with a message and the game left as it
    // was. The command line's file at start-up comes here too.
    void LoadGameFile(const std::string& path);
    // The two halves of it: the file read and put on the board, or refused,
    // with nothing shown or said; then what the load has to tell (the
    // refusal's message box, a finished game's result, what an empty board
    // is). The start loads its file before the window is shown, so that the
    // window manager places the window at the size of the file's board, and
    // tells it once the window is up.
    struct LoadOutcome {
        bool loaded = false;
        std::string message;  // the refusal, "" when the file loaded
    };
    LoadOutcome ApplyGameFileAt(const std::string& path);
    void TellLoadOutcome(const LoadOutcome& outcome);

private:
    // What follows every change of the game, the selection or the keyboard
    // cell's frame: the parts of the picture that differ between what was
    // last shown and now (ChangedArea, and the frame's old and new cells; the
    // whole picture when unsure) painted before the call returns, what is now
    // noted as shown, and a screen reader told when the board changed.
    // Nothing is painted when nothing changed.
    void ShowChanges();
    // The parts of the picture that differ between what was last noted as
    // shown and now, as ShowChanges paints them; now is then noted as shown,
    // and a screen reader told when the board changed.
    std::vector<RECT> TakeChangesSinceShown();
    // The whole window to be painted again, at the next paint, with the game
    // and selection of now.
    void InvalidateAll();
    // The cell under a client point, IsNone() beside the board.
    BoardCell CellAt(CPoint point) const;
    // The view's selected cell, IsNone() when nothing is selected.
    BoardCell SelectedCell() const;
    // When the game goes on and a computer player is to move, its turn has
    // come: starts the computer-move timer and the search of a copy of the game.
    void StartComputerTimerIfDue();
    // After an edit of the board: a search of the board before it is stopped,
    // and a computer player waiting for its tick searches the board of now.
    void AbandonSearchOfOldBoard();
    // Plays the computer player's move once both its wait is over (the tick
    // came) and its search has found it, for the live game as it is now. A
    // search of a position that has changed since is thrown away and the
    // position of now searched; with no computer player to move (a game
    // replaced, a window closed) nothing is played.
    void PlayComputerMoveWhenReady();
    // The player whose turn the computer-move timer times (0: none of this
    // game), and whether its tick has come while its search still runs.
    std::uint8_t m_timerPlayer = 0;
    bool m_bComputerMoveDue = false;
    // After a move (a human's or a computer's): nothing selected, the picture
    // painted again, then the result announced or the next computer move timed.
    // moveText tells the move in full (for I and R), shortText as it is
    // announced; mover: the player who moved (or, with no move, was to move).
    void ShowMoveAndGoOn(const std::string& moveText, const std::string& shortText, std::uint8_t mover);
    // After the steps taken back or put back: a board edit settled in play
    // mode, nothing selected, the picture painted, the last moves read back
    // from the history, `text` told to a screen reader, and a computer
    // player's wait started when nothing is left to put back.
    void ShowHistoryStep(const std::string& text);
    // A board edit made `before` into the game of now: a step of the history.
    // What was taken back is gone with it, so the computers move on again:
    // a computer player to move starts its wait.
    void NoteEdit(const CGame& before, BoardCell cell);
    // The computer player's wait and search, stopped: nothing found for the
    // position left is played.
    void StopComputerTurn();
    // Edit-mode click (MainFrameEdit.cpp): the cell steps to the next code
    // of a seated player, blocked or empty.
    void ClickCellInEditMode(BoardCell cell);
    // The selection when it is a piece of the player to move, else none.
    BoardCell MoverSelection() const;
    // Opens the cell menu at the screen point on the cell selected now (edit
    // mode); a picked item arrives as a command for that cell. From the
    // keyboard it opens on the item of the cell's content.
    void TrackCellMenu(CPoint screenPoint, bool fromKeyboard);
    // Edit-mode cell command: the selected cell takes the code.
    void SetSelectedCell(std::uint8_t code);

    // The game and the selection as the window shows them, or will once its
    // pending paint is done, and the keyboard cell's frame likewise (its
    // cell, IsNone() while hidden, and its look): what the next change is
    // worked out against.
    CGame m_shownGame;
    CPoint m_shownSelection;
    BoardCell m_shownKeyCell;
    FocusLook m_shownKeyLook = FocusLook::Acts;
    // The last move's marks as shown.
    CPoint m_shownMarkFrom;
    CPoint m_shownMarkTo;
    // The view marks the last move's cells as LastMoveMarks gives them now.
    void SyncLastMoveMarks();
    // The keyboard cell while its frame is shown, IsNone() while hidden.
    BoardCell ShownKeyCell() const { return m_bKeyCellShown ? m_keyCell : BoardCell{}; }

    // The finished game whose result AnnounceResult told last.
    CGame m_toldGame;
    // A text for a screen reader that follows a dialog (a game set up, a
    // save made): said at once when the board has the keyboard focus back,
    // else once it has it (at start-up, after a box the command opened):
    // a reader speaks the window coming back first.
    void AnnounceOnFocus(const std::string& text);
    // The text AnnounceOnFocus keeps until then; "" for none.
    std::string m_toldOnFocus;

    // The cell the open cell menu was opened on, (0, 0) while none is open. A
    // computer move made while the menu is up clears the selection; the
    // command picked afterwards still belongs to this cell.
    CPoint m_cellMenuTarget;
    // The folder of the file last chosen in a Save or Load dialog, where the
    // next one opens; "" until then. Kept for this run only: the program
    // writes no settings.
    std::string m_fileFolder;
    // Where a file dialog opens: that folder, else the working folder.
    std::string FileDialogFolder() const;
    // Notes the folder of a path just chosen in a file dialog, if it is one.
    void RememberFileFolder(const std::string& path);
    // The last file saved or loaded in this run (its absolute path), which the
    // Open dialog offers, in its folder; "" until then.
    std::string m_lastFile;
    void RememberLastFile(const std::string& path);
};
