#pragma once
// The toolkit side of one window: what a frame or a dialog asks of its own
// toolkit window.
//
// CWnd and CDialog keep their logic (maps, dispatch, data exchange) in plain
// C++ and ask the toolkit for what only it can do through these interfaces.
// The installed Toolkit (platform/window/Toolkit.h) makes them; the Qt
// library's turn its events into CWnd::SendMessage calls.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/draw/WinTypes.h"
#include "platform/window/WindowResources.h"

class AccessibleGrid;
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
    virtual CPoint ClientToScreen(CPoint point) const = 0;

    // Areas of the client (client coordinates, which are the picture's
    // pixels), as rectangles that do not overlap; never empty. Invalidate
    // queues a paint of the area; PaintNow paints it before it returns. The
    // paint arrives as WM_PAINT carrying the area the toolkit paints: the
    // areas asked for, or all of the client when the window system needs more
    // (the window shown, exposed, resized or rescaled).
    virtual void Invalidate(std::span<const RECT> area) = 0;
    virtual void PaintNow(std::span<const RECT> area) = 0;
    // The finished picture of one paint and the area of it that was painted:
    // the client area shows that area of the picture from now on; the rest
    // of it stays as it was.
    virtual void Present(const BitmapSurface& picture, std::span<const RECT> area) = 0;
    // How many picture pixels the window would like for each client pixel,
    // each way: 2 on a screen whose device pixel ratio is above 1, where a
    // picture painted at twice the size shows at the screen's resolution,
    // otherwise 1. The client area, the update areas and every point stay in
    // client pixels whatever it is.
    virtual int PictureScale() const { return 1; }

    virtual void Show(int nCmdShow) = 0;
    virtual void Activate() = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetCursor(CursorShape shape) = 0;
    virtual void Destroy() = 0;

    // --- assistive technology (platform/window/AccessibleGrid.h) ------------------------
    // A toolkit without it ignores these.
    // The grid a reader reads in the client area; nullptr for none. It must
    // stay alive until it is replaced or the window is destroyed.
    virtual void SetAccessibleGrid(AccessibleGrid* grid) { (void)grid; }
    // Something the grid reports changed (ACC_ flags).
    virtual void NotifyAccessibility(unsigned changes) { (void)changes; }
    // A text for the reader to say now, without moving the focus.
    virtual void Announce(const std::string& text) { (void)text; }
    // Whether the client area has the keyboard focus now (no dialog, box or
    // menu has it).
    virtual bool HasKeyboardFocus() const { return false; }
};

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
    // The range a number typed into the spin's edit may take when it is wider
    // than the arrows' own, for a screen reader to say both.
    virtual void SetSpinTypedRange(int id, int lower, int upper) { (void)id, (void)lower, (void)upper; }
    virtual void SetSpinPos(int id, int pos) = 0;
    virtual int GetSpinPos(int id) const = 0;
    virtual void SetFocusTo(int id) = 0;
    virtual int GetFocusId() const = 0;
};
