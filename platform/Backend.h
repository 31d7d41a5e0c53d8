#pragma once
// The seam between the window classes and the toolkit that shows them.
//
// CWnd and CDialog keep their logic (maps, dispatch, data exchange) in plain
// C++ and ask the toolkit for what only it can do through these interfaces.
// The toolkit backend (platform/qt/) implements them and turns its events into
// CWnd::SendMessage calls.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/Resources.h"
#include "platform/WinTypes.h"

class CDialog;
class CMenu;
class CWnd;
struct BitmapSurface;
struct WindowClass;

enum class CursorShape { None, Arrow, No };

class FrameBackend {
public:
    virtual ~FrameBackend() = default;

    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetMenu(std::span<const MenuTemplateItem> menu) = 0;
    virtual void SetAccelerators(std::span<const AccelEntry> table) = 0;
    virtual void SetIcon(std::span<const IconImage> images) = 0;
    // Style bits of the frame: without WS_THICKFRAME and WS_MAXIMIZEBOX the
    // user cannot resize or maximise it.
    virtual void SetStyle(DWORD style, DWORD exStyle) = 0;

    // The window rectangle in screen coordinates, menu bar included, and the
    // client rectangle (left and top 0).
    virtual RECT GetWindowRect() const = 0;
    virtual RECT GetClientRect() const = 0;
    virtual void MoveWindow(int x, int y, int width, int height, bool repaint) = 0;
    virtual CPoint ScreenToClient(CPoint point) const = 0;

    // Invalidate queues a paint; PaintNow paints before it returns.
    virtual void Invalidate() = 0;
    virtual void PaintNow() = 0;
    // The finished picture of one paint, shown in the client area as one image.
    virtual void Present(const BitmapSurface& picture) = 0;

    virtual void Show(int nCmdShow) = 0;
    virtual void Activate() = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetCursor(CursorShape shape) = 0;
    virtual void Destroy() = 0;
};

// Makes the toolkit window of a frame; messages for it go to pOwner.
FrameBackend* CreateFrameBackend(CWnd* pOwner);

class DialogBackend {
public:
    virtual ~DialogBackend() = default;

    // Builds the dialog and its controls from the template.
    virtual bool Create(const DialogTemplate& dlgTemplate) = 0;
    // Runs the modal loop until End is called; answers the code given to End.
    virtual int RunModal() = 0;
    virtual void End(int result) = 0;

    virtual bool HasControl(int id) const = 0;
    virtual std::string GetText(int id) const = 0;
    virtual void SetText(int id, const std::string& text) = 0;
    virtual void EnableControl(int id, bool enable) = 0;
    virtual bool IsControlEnabled(int id) const = 0;
    virtual int GetCurSel(int id) const = 0;
    virtual void SetCurSel(int id, int index) = 0;
    virtual int GetItemCount(int id) const = 0;
    virtual void SetSpinRange(int id, int lower, int upper) = 0;
    virtual void SetSpinPos(int id, int pos) = 0;
    virtual int GetSpinPos(int id) const = 0;
    virtual void SetFocusTo(int id) = 0;
    virtual int GetFocusId() const = 0;
};

DialogBackend* CreateDialogBackend(CDialog* pOwner);

// --- program-wide toolkit calls ------------------------------------------------------------
struct FileDialogRequest;
struct MenuItemState;

// A modal popup menu at the screen point; answers the picked command or 0.
UINT ToolkitTrackPopup(const std::vector<MenuItemState>& items, CPoint screenPoint);
// A modal message box with one OK button.
int ToolkitMessageBox(const std::string& title, const std::string& text);
// A modal file chooser; true with the chosen path.
bool ToolkitFileDialog(const FileDialogRequest& request, std::string& path);
// Milliseconds of a steady clock, and one real timer that calls
// DeliverDueTimers() after delayMs (a new call replaces the old; negative
// delay: none).
std::uint64_t ToolkitNowMs();
void ToolkitArmTimer(std::int64_t delayMs);
// Runs the event loop until ToolkitQuit.
int ToolkitRunLoop();
void ToolkitQuit(int code);

// Called by the toolkit's real timer: delivers every window timer now due.
void DeliverDueTimers();

// Sets up the toolkit application that exists now (names, settings paths);
// AfxWinMain calls it, and tests that make their own application do too.
void InitToolkitApplication();

// For a tool that starts the game's window itself (the start-up benchmark):
// the toolkit's application for this process, as AfxWinMain makes it.
class ToolkitApplication {
public:
    explicit ToolkitApplication(char* argv0);
    ~ToolkitApplication();
    ToolkitApplication(const ToolkitApplication&) = delete;
    ToolkitApplication& operator=(const ToolkitApplication&) = delete;
    // Handles the events waiting now (flushes painted windows to the screen).
    void ProcessEvents();

private:
    int m_argc = 1;
    char* m_argv[2];
    void* m_application;
};
