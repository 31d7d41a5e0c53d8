#pragma once
// The toolkit on Qt: real frame windows, dialogs, message boxes, file
// dialogs and popup menus, a steady clock with one real timer behind the
// window timers, and the Qt event loop, which also runs the tasks that other
// threads post. AfxWinMain installs one before
// InitInstance; tests that drive real widgets install one too.

#include "platform/window/Toolkit.h"

class QtToolkit : public Toolkit {
public:
    std::unique_ptr<FrameBackend> CreateFrame(CWnd* pOwner) override;
    std::unique_ptr<DialogBackend> CreateDialog(CDialog* pOwner) override;
    int RunModalDialog(CDialog& dialog) override;

    int ShowMessageBox(const std::string& title, const std::string& text, UINT type) override;
    bool ShowFileDialog(const FileDialogRequest& request, std::string& path) override;
    UINT TrackPopupMenu(const std::vector<MenuItemState>& items, CPoint screenPoint,
                        const std::string& readerName) override;

    std::uint64_t NowMs() override;
    void WakeAfter(std::int64_t delayMs) override;

    int RunLoop() override;
    void Quit(int code) override;

    void PostToWindowThread(std::function<void()> task) override;

private:
    bool m_loopRunning = false;
};

class QDialog;

// Makes the dialog close, as it finishes, any popup left open over it (a
// file name's completion list is still up when Return accepts the name).
// Qt ignores the window system's activation of the window below while a
// popup is up: without this, the main window has the keyboard again but is
// never made the active window, and a screen reader hears nothing more.
void ClosePopupsWhenFinished(QDialog& dialog);

// The process's Qt toolkit, the one AfxWinMain installs.
QtToolkit& TheQtToolkit();
