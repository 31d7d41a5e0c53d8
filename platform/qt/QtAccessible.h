#pragma once
// Assistive technology on Qt: the frame window's client area as an
// accessible table read from the window's AccessibleGrid
// (platform/window/AccessibleGrid.h), one accessible cell per grid cell, and
// an announcement object beside it whose name is the last text announced.
// Qt hands these to the platform's bridge (AT-SPI on Linux).

#include <QString>

namespace qtbackend {

class ClientWidget;
class FrameWindow;

// Installs, once, the factory that makes the accessible interfaces of frame
// windows and their client widgets.
void InstallAccessibleFactory();
// Tells the reader what changed in the grid the client widget shows (ACC_ flags).
void NotifyGridChanges(ClientWidget* client, unsigned changes);
// The window's announcement object takes the text as its name and says so.
void AnnounceText(FrameWindow* window, const QString& text);

}  // namespace qtbackend
