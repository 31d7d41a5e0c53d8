#pragma once
// The toolkit: everything the window layer asks of the world outside it.
//
// The window classes (CWnd, CDialog, CMenu, CFileDialog, the timers and the
// application object) are plain C++. What only a window system can do, they
// ask of the one installed Toolkit: make the toolkit window of a frame or a
// dialog, run a dialog's modal loop, show a message box, a file chooser or a
// popup menu, tell the time and wake the timers when one is due, run and quit
// the event loop, and take work handed over from other threads. Which object is installed decides how each of
// these is answered: the Qt library's (platform/qt/QtToolkit.h), installed by the program's entry before
// InitInstance, shows real widgets; a test installs a scripted one that answers the prompts and runs on a
// clock it moves by hand.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/WinTypes.h"
#include "platform/window/Backend.h"
#include "platform/window/PromptRequests.h"
#include "platform/window/Timers.h"

class CDialog;
class CWnd;

// What Copy puts on the clipboard: a picture, its pixels row by row from the
// top, four bytes each (red, green, blue, alpha), and a plain text.
struct ClipboardContent {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::string text;
};

// The clock and the timers' wake-up are its TimerClock side
// (platform/window/Timers.h): NowMs, and WakeAfter, which calls
// DeliverDueTimers() once when the delay has passed.
class Toolkit : public TimerClock {
public:
    virtual ~Toolkit() = default;

    // --- windows -----------------------------------------------------------------------
    // The toolkit window of a frame; its events reach pOwner as messages.
    // nullptr when it cannot be made.
    virtual std::unique_ptr<FrameBackend> CreateFrame(CWnd* pOwner) = 0;
    // The toolkit side of a modal dialog, to be built from its template.
    virtual std::unique_ptr<DialogBackend> CreateDialog(CDialog* pOwner) = 0;
    // Runs the modal loop of a dialog whose controls are up and filled, until
    // it ends (EndDialog); answers the code it ended with.
    virtual int RunModalDialog(CDialog& dialog) = 0;

    // --- prompts -----------------------------------------------------------------------
    // A modal message box with one OK button; answers the button pressed (IDOK).
    virtual int ShowMessageBox(const std::string& title, const std::string& text, UINT type) = 0;
    // A modal file chooser; true with the chosen path, false for Cancel.
    virtual bool ShowFileDialog(const FileDialogRequest& request, std::string& path) = 0;
    // A modal popup menu with its items' states at the screen point; answers
    // the picked command, or 0 when it was dismissed.
    virtual UINT TrackPopupMenu(const std::vector<MenuItemState>& items, CPoint screenPoint,
                                const std::string& readerName) = 0;

    // --- the clipboard -------------------------------------------------------------------
    // Puts the picture (as a PNG image) and the text on the desktop's
    // clipboard, in place of what it held.
    virtual void SetClipboard(const ClipboardContent& content) = 0;

    // --- the event loop ------------------------------------------------------------------
    // Runs the event loop until Quit; answers Quit's code.
    virtual int RunLoop() = 0;
    // Ends the running event loop (nothing when none runs).
    virtual void Quit(int code) = 0;

    // --- the window thread ---------------------------------------------------------------
    // Runs task on the window thread, later, from the event loop or a modal
    // loop, after the tasks posted before it. Everything else here belongs
    // to the window thread; this alone may be called from any thread, so
    // that a worker can hand its result back. The toolkit (and its
    // application) must outlive every thread that posts to it; a task that
    // never runs (the loop has ended) is destroyed with the toolkit's queue.
    virtual void PostToWindowThread(std::function<void()> task) = 0;
};

// Installs the toolkit that the window layer asks from now on (nullptr:
// none). The pending timers' wake-up moves to it. The toolkit must outlive
// its installation and every window it made.
void InstallToolkit(Toolkit* toolkit);
// The installed toolkit; nullptr when none is.
Toolkit* InstalledToolkit();
// The installed toolkit. Asking with none installed is a programming error:
// the program stops with a message.
Toolkit& GetToolkit();
