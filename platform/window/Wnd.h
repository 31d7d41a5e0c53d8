#pragma once
// CWnd and CFrameWnd: windows that receive messages through their maps.
//
// One way in: the toolkit window turns each event into a message and calls
// SendMessage, whose WindowProc finds the handler in the map chain (commands
// go through OnCmdMsg, which a frame passes on to the application). One way
// out: requests (repaint, size, cursor) go to the window's FrameBackend,
// which the installed Toolkit made; timers go to the timer queue.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/draw/Bitmap.h"
#include "platform/draw/Region.h"
#include "platform/draw/WinTypes.h"
#include "platform/window/Backend.h"
#include "platform/window/CmdTarget.h"

class AccessibleGrid;

struct CREATESTRUCT {
    DWORD style = 0;
    DWORD dwExStyle = 0;
    const char* lpszClass = nullptr;
    const char* lpszName = nullptr;
    int x = 0, y = 0, cx = 0, cy = 0;
};

class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;

    const MessageMap* GetMessageMap() const override { return MessageMapOf(); }
    static const MessageMap* MessageMapOf();

    // --- messages -----------------------------------------------------------------------
    // Dispatches one message to this window now and answers the handler's result.
    std::intptr_t SendMessage(const MessageArgs& args);
    std::intptr_t SendMessage(UINT message);
    // The default processing of the message being handled (nothing for the
    // messages this layer knows, WM_CLOSE destroys the window).
    std::intptr_t Default();
    virtual std::intptr_t WindowProc(const MessageArgs& args);
    virtual std::intptr_t DefWindowProc(const MessageArgs& args);
    // A command from a menu or a key: runs only when its update handler (if
    // any) leaves it enabled and some handler takes it.
    virtual BOOL OnCommand(UINT nID);
    // The enabled and checked state of a command for this window: its update
    // handler's answer, or, without one, enabled exactly when some command
    // handler on the route takes the command.
    void UpdateCommandState(CCmdUI& state);

    // --- timers --------------------------------------------------------------------------
    // Starts (or restarts, replacing a pending one with the same id) a timer
    // whose ticks arrive as WM_TIMER every nElapse ms. Answers nIDEvent, or 0
    // for id 0 or a window that does not exist.
    UINT SetTimer(UINT nIDEvent, UINT nElapse, void* lpfnTimer);
    BOOL KillTimer(UINT nIDEvent);

    // --- painting and geometry -------------------------------------------------------------
    // The update area is what the next paint must paint, in client
    // coordinates: what InvalidateRect and RedrawWindow add to it, joined
    // until the paint, and what the toolkit exposes. Each addition goes to
    // the toolkit as an area to update.
    //
    // RDW_INVALIDATE adds the region, else the rectangle, else (both
    // nullptr) the whole client area; RDW_UPDATENOW then paints the update
    // area before returning, if it holds anything.
    BOOL RedrawWindow(const RECT* lpRectUpdate = nullptr, const CRgn* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_ERASE);
    // Adds the rectangle (nullptr: the whole client area) to the update area;
    // its paint comes from the toolkit's event loop.
    void InvalidateRect(const RECT* lpRect, BOOL bErase = TRUE);
    // Paints the update area now, if it holds anything.
    void UpdateWindow();
    // The bounding box of the update area; FALSE (and an empty box) when it
    // is empty.
    BOOL GetUpdateRect(RECT* lpRect) const;
    // Starts a paint (CPaintDC): the window's picture, of the client size
    // times the picture scale (PictureScale, answered in `scale`), kept from
    // one paint to the next and made again, black, only when that size
    // changes (all of the client is then to be painted), and the update
    // area, in the picture's pixels (times the scale), moved into `area`.
    // nullptr, and nothing moved, for a window with no client area.
    HBITMAP BeginPaintPicture(std::vector<RECT>& area, int& scale);
    // The scale the next paint's picture has: the toolkit's (1 or 2), unless
    // the window was limited to 1 (LimitPictureScale), as a window whose
    // painter cannot draw at twice the size is.
    int PictureScale() const;
    void LimitPictureScale(int limit) { m_pictureScaleLimit = limit < 2 ? 1 : 2; }
    void GetWindowRect(RECT* lpRect) const;
    void GetClientRect(RECT* lpRect) const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void ScreenToClient(CPoint* lpPoint) const;
    void ClientToScreen(CPoint* lpPoint) const;
    BOOL ShowWindow(int nCmdShow);
    BOOL DestroyWindow();
    bool IsWindow() const { return m_pBackend != nullptr; }

    // --- assistive technology (platform/window/AccessibleGrid.h) ----------------------------
    // The grid a screen reader reads in the client area; nullptr for none.
    void SetAccessibleGrid(AccessibleGrid* grid);
    // Tells the reader what changed (ACC_ flags).
    void NotifyAccessibility(unsigned changes);
    // Hands the reader a text to say now.
    void Announce(const std::string& text);
    // Whether the client area has the keyboard focus now.
    bool HasKeyboardFocus() const;

    FrameBackend* GetBackend() const { return m_pBackend.get(); }

protected:
    virtual void PostNcDestroy() {}

    std::unique_ptr<FrameBackend> m_pBackend;

private:
    // Adds the rectangle, cut to the client area, to the update area, and
    // answers what it added (nothing when it was there already).
    std::vector<RECT> AddToUpdateArea(const RECT& rect);
    RECT ClientArea() const;

    const MessageArgs* m_pCurrentMessage = nullptr;
    std::vector<RECT> m_updateArea;
    CBitmap m_picture;
    int m_pictureScaleLimit = 2;
};

class CFrameWnd : public CWnd {
public:
    const MessageMap* GetMessageMap() const override { return MessageMapOf(); }
    static const MessageMap* MessageMapOf();

    // Creates the window with menu, accelerator table, title string and icon
    // nIDResource: PreCreateWindow, the toolkit window, then WM_CREATE.
    // FALSE (and no window) when PreCreateWindow or OnCreate refuses.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd = nullptr,
                           void* pContext = nullptr);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Commands go to the frame's own map first, then to the application's.
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    bool HasCommandHandler(UINT nID) const override;
    // Shows the window and brings it forward; nCmdShow -1 keeps its show state.
    virtual void ActivateFrame(int nCmdShow = -1);

    void SetIcon(UINT nIDResource);

protected:
    int OnCreate(CREATESTRUCT* lpCreateStruct);
    void OnClose();

    UINT m_nIDResource = 0;
};

// The application object as the windows see it: the target a frame's
// commands go to after its own map, and where it keeps its main window (the
// window whose destruction ends the event loop and whose cursor SetCursor
// sets). CWinApp (platform/window/WinApp.h) registers itself when it is made
// and leaves when it goes (both nullptr).
void SetWindowApplication(CCmdTarget* commands, CWnd* const* mainWnd);

// A window class with no class styles, cursor, background brush or icon: the
// only kind the program registers. Its name goes into CREATESTRUCT::lpszClass.
const char* AfxRegisterWndClass(UINT nClassStyle, const void* hCursor, const void* hbrBackground,
                                const void* hIcon);

// --- cursors -------------------------------------------------------------------------------
using HCURSOR = const void*;
inline const char* const IDC_ARROW = "arrow";
inline const char* const IDC_NO = "no";
// The system cursor of that name; hInstance must be nullptr.
HCURSOR LoadCursor(const void* hInstance, const char* lpCursorName);
// Makes the cursor current over the window that receives mouse messages (the
// main window) and answers the previous one.
HCURSOR SetCursor(HCURSOR hCursor);
