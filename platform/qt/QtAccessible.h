#pragma once
// Assistive technology on Qt: the frame window's client area as an
// accessible table read from the window's AccessibleGrid
// (platform/window/AccessibleGrid.h), one accessible cell per grid cell, and
// an announcement object beside it whose name is the last text announced,
// and the items of its menus with their keys and check state.
// Qt hands these to the platform's bridge (AT-SPI on Linux).

#include <QString>

class QMenu;

namespace qtbackend {

class ClientWidget;
class FrameWindow;

// Installs, once, the factory that makes the accessible interfaces of frame
// windows, their client widgets and their menus' items.
void InstallAccessibleFactory();
// Tells the reader what changed in the grid the client widget shows (ACC_ flags).
void NotifyGridChanges(ClientWidget* client, unsigned changes);
// Once a menu of the menu bar is up, tells the reader again which of its
// items has the focus. Moving from one open menu to the next (Left, Right),
// the menu bar hands the window's focus back to the widget that had it once
// the next menu is up, and Qt tells a reader that this widget has the focus:
// without this, the reader would leave the open menu for the board.
void TellMenuFocusOnceUp(QMenu* menu);
// The window's announcement object takes the text as its name and says so.
void AnnounceText(FrameWindow* window, const QString& text);

// While one lives (a popup menu of the window's up), a reader is not told
// that a frame window is active: Qt tells it so as a popup menu opens,
// though the window was active all along, and Orca then reads the whole
// window after the menu's first item, as if the menu had closed. Every other
// accessibility event goes on as before.
class QuietFrameActivation {
public:
    QuietFrameActivation();
    ~QuietFrameActivation();
    QuietFrameActivation(const QuietFrameActivation&) = delete;
    QuietFrameActivation& operator=(const QuietFrameActivation&) = delete;
};

}  // namespace qtbackend
