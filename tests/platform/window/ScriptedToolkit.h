#pragma once
// The tests' toolkit: prompts answered by the test, time moved by the test.
//
// ScriptedToolkit records every message box, file dialog, popup menu and
// modal dialog and answers each from its queues (or a handler). A scripted
// dialog is real: its controls exist and its handlers run; the script edits
// it and names the button to press, and is asked again while the dialog
// stays open. Window timers run on the tests' manual clock, which never moves
// by itself: AdvanceClock moves it on and delivers every timer that comes due,
// in order. What other threads post to the window thread waits in the tests'
// queue (TestPostedTasks) until the test runs it.
//
// The frames and dialogs themselves come from the toolkit given to the
// constructor (the Qt one, for tests that look at the widgets) or, without
// one, live in memory (MemoryFrame, MemoryDialog), so that the window layer
// runs with no toolkit at all.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/window/Toolkit.h"

// The tests' clock: starts at 0 and moves only when told.
class ManualClock {
public:
    std::uint64_t Now() const { return m_now; }
    // Moves time on by ms, delivering on the way each window timer that
    // comes due, earliest first, at its due time.
    void Advance(std::uint64_t ms);
    // Work that takes no time on this clock (a search on another thread):
    // `settle` runs before and after each delivery and waits for it, so
    // that what a person waiting that long would see has happened.
    // nullptr: none.
    void SetSettle(std::function<void()> settle) { m_settle = std::move(settle); }

private:
    std::uint64_t m_now = 0;
    std::function<void()> m_settle;
};

// The one manual clock of a test program.
ManualClock& TestClock();
inline void AdvanceClock(std::uint64_t ms) { TestClock().Advance(ms); }

// The tests' window-thread queue: what other threads post to a test's
// toolkit (PostToWindowThread) waits here until the test runs it, on its own
// thread, when it chooses.
class PostedTasks {
public:
    // From any thread.
    void Post(std::function<void()> task);
    // Runs every task queued now, in order, and those they post; answers how many ran.
    int RunQueued();
    // Waits until a task is queued, then runs the queue as RunQueued does.
    // False, with nothing run, when none comes within a minute: a fault
    // that would otherwise hang the run.
    bool WaitAndRun();

private:
    std::mutex m_mutex;
    std::condition_variable m_posted;
    std::deque<std::function<void()>> m_tasks;
};

// The one window-thread queue of a test program.
PostedTasks& TestPostedTasks();

class ScriptedToolkit : public Toolkit {
public:
    // windows: the toolkit that makes frames and dialogs; nullptr for in-memory ones.
    explicit ScriptedToolkit(Toolkit* windows = nullptr) : m_windows(windows) {}

    std::unique_ptr<FrameBackend> CreateFrame(CWnd* pOwner) override;
    std::unique_ptr<DialogBackend> CreateDialog(CDialog* pOwner) override;
    // Asks onDialog for the button to press until the dialog ends; a script
    // that never finishes must not hang a test: after 32 presses the dialog
    // is cancelled.
    int RunModalDialog(CDialog& dialog) override;

    int ShowMessageBox(const std::string& title, const std::string& text, UINT type) override;
    // Kept in `clipboard`, and handed on to the toolkit that makes the
    // windows, when there is one (the window tests' real clipboard).
    void SetClipboard(const ClipboardContent& content) override;
    bool ShowFileDialog(const FileDialogRequest& request, std::string& path) override;
    UINT TrackPopupMenu(const std::vector<MenuItemState>& items, CPoint screenPoint,
                        const std::string& readerName) override;

    std::uint64_t NowMs() override { return TestClock().Now(); }
    // The manual clock needs no wake-up: AdvanceClock delivers.
    void WakeAfter(std::int64_t delayMs) override { (void)delayMs; }

    // Answers at once with the code of the last Quit (0 when none came).
    int RunLoop() override;
    void Quit(int code) override { quitCodes.push_back(code); }

    // Into the tests' queue (TestPostedTasks), where the test runs it.
    void PostToWindowThread(std::function<void()> task) override { TestPostedTasks().Post(std::move(task)); }

    std::vector<std::string> messages;
    std::vector<std::string> messageTitles;
    std::vector<FileDialogRequest> fileRequests;
    std::deque<std::string> filePaths;  // "" answers Cancel; empty queue: Cancel
    std::vector<std::vector<MenuItemState>> popups;
    std::vector<CPoint> popupPoints;
    std::vector<std::string> popupNames;  // each popup's name for a reader
    std::deque<UINT> popupAnswers;        // empty queue: dismissed
    int dialogsShown = 0;
    // What Copy put on the clipboard last, and how many times it did.
    ClipboardContent clipboard;
    int clipboardSets = 0;
    // Called with each dialog up; answers the button to press. Default: Cancel.
    std::function<int(CDialog&)> onDialog;
    // Called inside each message box, popup and file dialog, as if the user
    // took time over it (e.g. to let a timer fire).
    std::function<void()> whileOpen;
    std::vector<int> quitCodes;
    int loopsRun = 0;

private:
    Toolkit* m_windows;
};

// A frame window in memory: keeps what the frame asked for.
class MemoryFrame : public FrameBackend {
public:
    explicit MemoryFrame(CWnd* owner) : m_owner(owner) {}

    void SetTitle(const std::string& text) override { title = text; }
    void SetMenu(std::span<const MenuTemplateItem> items) override { menu = items; }
    void SetAccelerators(std::span<const AccelEntry> table) override { accelerators = table; }
    void SetIcon(std::span<const IconImage> images) override { iconImages = images.size(); }
    void SetStyle(DWORD windowStyle, DWORD exStyle) override {
        style = windowStyle;
        extendedStyle = exStyle;
    }
    RECT GetWindowRect() const override { return window; }
    RECT GetClientRect() const override {
        return {0, 0, window.right - window.left, window.bottom - window.top};
    }
    void MoveWindow(int x, int y, int width, int height, bool repaint) override;
    CPoint ScreenToClient(CPoint point) const override {
        return CPoint(point.x - window.left, point.y - window.top);
    }
    CPoint ClientToScreen(CPoint point) const override {
        return CPoint(point.x + window.left, point.y + window.top);
    }
    // A queued paint is counted and its area kept; PaintNow sends WM_PAINT
    // with its area to the window now.
    void Invalidate(std::span<const RECT> area) override;
    void PaintNow(std::span<const RECT> area) override;
    void Present(const BitmapSurface& picture, std::span<const RECT> area) override;
    int PictureScale() const override { return pictureScale; }
    void Show(int nCmdShow) override {
        (void)nCmdShow;
        visible = true;
    }
    void Activate() override { ++activations; }
    bool IsVisible() const override { return visible; }
    void SetCursor(CursorShape shape) override { cursor = shape; }
    void Destroy() override { destroyed = true; }

    std::string title;
    std::span<const MenuTemplateItem> menu;
    std::span<const AccelEntry> accelerators;
    std::size_t iconImages = 0;
    DWORD style = 0;
    DWORD extendedStyle = 0;
    RECT window{0, 0, 0, 0};  // no menu bar or frame: the window is its client area
    int invalidations = 0;
    std::vector<RECT> invalidated;              // every area queued, joined in order
    std::vector<std::vector<RECT>> paintedNow;  // the area of each PaintNow
    int presented = 0;
    int pictureScale = 1;  // what the window is told to paint at
    CSize pictureSize;
    std::vector<RECT> lastPresented;  // the area of the last paint shown
    const BitmapSurface* lastPicture = nullptr;
    bool visible = false;
    int activations = 0;
    CursorShape cursor = CursorShape::None;
    bool destroyed = false;

private:
    CWnd* m_owner;
};

// A dialog in memory: each control of the template holds its text, state,
// selection and spin range and position.
class MemoryDialog : public DialogBackend {
public:
    bool Create(const DialogTemplate& dlgTemplate) override;
    // Only the scripted toolkit runs memory dialogs, and it never asks for a loop.
    int RunModal() override { return -1; }
    void End(int result) override { endedWith = result; }

    bool HasControl(int id) const override { return m_controls.count(id) != 0; }
    std::string GetText(int id) const override { return Find(id) ? Find(id)->text : std::string(); }
    void SetText(int id, const std::string& text) override {
        if (Control* c = Find(id)) c->text = text;
    }
    void EnableControl(int id, bool enable) override {
        if (Control* c = Find(id)) c->enabled = enable;
    }
    bool IsControlEnabled(int id) const override { return Find(id) && Find(id)->enabled; }
    int GetCurSel(int id) const override { return Find(id) ? Find(id)->selection : -1; }
    void SetCurSel(int id, int index) override;
    int GetItemCount(int id) const override { return Find(id) ? Find(id)->items : 0; }
    void SetSpinRange(int id, int lower, int upper) override;
    void SetSpinPos(int id, int pos) override;
    int GetSpinPos(int id) const override { return Find(id) ? Find(id)->position : 0; }
    void SetFocusTo(int id) override { m_focus = id; }
    int GetFocusId() const override { return m_focus; }

    std::string caption;
    int endedWith = 0;

private:
    struct Control {
        std::string text;
        bool enabled = true;
        int selection = -1;
        int items = 0;
        int lower = 0, upper = 100, position = 0;
    };
    Control* Find(int id) const;

    mutable std::map<int, Control> m_controls;
    int m_focus = 0;
};
