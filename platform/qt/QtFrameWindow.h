#pragma once
// The top-level Qt window of a frame: its menu bar and shortcuts, the menu
// commands' states, and the window's size and place, fitted to the screen it
// is on (platform/qt/ScreenFit.h).

#include <QMainWindow>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <string>

#include "platform/qt/QtFrameOwner.h"

class QMenu;
class QScreen;
class CWnd;

namespace qtbackend {

class ClientWidget;

// The properties of a menu item's action: its command identifier; its key,
// as the item's text gives it after the tab (a QKeySequence); and whether it
// is a check item (its update handler gives it a check state, either one).
inline constexpr const char* kCommandProperty = "kelpwickCommand";
inline constexpr const char* kKeysProperty = "kelpwickKeys";
inline constexpr const char* kCheckItemProperty = "kelpwickCheckItem";

class FrameWindow : public FrameOwner, public QMainWindow {
public:
    explicit FrameWindow(CWnd* owner);
    FrameWindow* Window() override { return this; }
    QWidget* Widget() override { return this; }
    ClientWidget* Client() const { return m_client; }
    // Every command's state from its update handler, for the items of one menu.
    void UpdateMenu(QMenu* menu);
    void Command(unsigned id);
    // The last text announced to a screen reader (platform/qt/QtAccessible.h).
    const QString& Announcement() const { return m_announcement; }
    void SetAnnouncement(const QString& text) { m_announcement = text; }

    // The client size the program works in, in picture pixels: the size it
    // last asked for, shown fitted to the window's screen (ScreenFit). Only
    // the program sets it; the user cannot resize the window unless the
    // style allows it.
    QSize PictureSize() const;
    void SetPictureSize(QSize size);
    void SetResizable(bool resizable) { m_resizable = resizable; }
    // Works the fit out again for the screen the window is on now and sizes
    // the window to it; done by itself when the window moves to another
    // screen, when the screen's size or scale changes and when the window
    // frame's size becomes known.
    void Refit();
    // The nearest window position at which the whole window lies inside the
    // available area of its screen; `at` itself when it already does.
    QPoint InsideAvailableArea(QPoint at) const;
    int MenuBarHeight(int width) const;
    // The name of the screen the window is on ("" for none), and a move to
    // the top-left corner of the named screen's available area (false when
    // there is no such screen); for the tools that measure on chosen screens.
    std::string ScreenName() const;
    bool MoveToScreen(const std::string& name);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The frame's size around the client area and menu bar (known once shown).
    QMargins FrameMargins() const;
    void WatchScreen(QScreen* screen);
    void RefitSoon();

    ClientWidget* m_client;
    QString m_announcement;
    QSize m_pictureSize;
    bool m_resizable = false;
    QMargins m_fitMargins;
    bool m_refitPending = false;
    QPointer<QScreen> m_watched;
};

}  // namespace qtbackend
