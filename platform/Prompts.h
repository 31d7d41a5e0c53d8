#pragma once
// The seams that tests use in place of a person and a clock.
//
// Prompts: with a script installed, message boxes, file dialogs, popup menus
// and modal dialogs ask the script instead of showing a widget and waiting
// for a person. A scripted dialog is real (its controls exist and its
// handlers run); the script edits it and names the button to press, and is
// asked again while the dialog stays open.
//
// Clock: in manual mode window timers never fire by themselves; AdvanceClock
// moves time on and delivers every timer that comes due, in order.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Menu.h"
#include "platform/WinTypes.h"

class CDialog;
class CWnd;

struct FileDialogRequest {
    bool open = true;
    std::string defaultExtension;  // without the dot
    std::string fileName;
    std::string filter;  // description|pattern|...||
    DWORD flags = 0;
    std::string folder;  // where the dialog opens; "" for the working folder
};

class PromptScript {
public:
    virtual ~PromptScript() = default;
    // A message box with this text; answers the button pressed (IDOK).
    virtual int OnMessageBox(const std::string& text, UINT type) = 0;
    // A file dialog; true with the chosen path, false for Cancel.
    virtual bool OnFileDialog(const FileDialogRequest& request, std::string& path) = 0;
    // A tracked popup with its items' states; answers the picked command or 0.
    virtual UINT OnPopupMenu(const std::vector<MenuItemState>& items, CPoint screenPoint) = 0;
    // A modal dialog that is up; answers IDOK or IDCANCEL to press.
    virtual int OnDialog(CDialog& dialog) = 0;
};

// nullptr: real widgets.
void SetPromptScript(PromptScript* script);
PromptScript* GetPromptScript();

// --- clock ------------------------------------------------------------------------------------
void SetManualClock(bool manual);
bool IsManualClock();
// Manual mode: moves time on by ms and delivers the timers due on the way.
void AdvanceClock(std::uint64_t ms);
std::uint64_t ClockNow();
// Pending timers (all windows), and the time the next one is due (0 when none).
std::size_t PendingTimerCount();
bool IsTimerPending(const CWnd* pWnd, UINT id);
