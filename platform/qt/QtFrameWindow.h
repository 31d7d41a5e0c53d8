#pragma once
// The top-level Qt window of a frame: its menu bar and shortcuts, the menu
// commands' states, and the window's size and place, fitted to the screen it
// is on (platform/qt/ScreenFit.h).

#include <QMainWindow>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <string>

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

class FrameWindow : public QMainWindow {
public:
    explicit FrameWindow(CWnd* owner);
    CWnd* Owner() const { return m_owner; }
    void Detach() { m_owner = nullptr; }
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
    // Sizes the picture (SetPictureSize) and puts the window's frame at `at`.
    // A shown window resized where it stands (`at` its corner) that would
    // then pass the edge of its screen's available area keeps its centre,
    // and a shown window is kept wholly inside that area, moved no further
    // than it must. A window resized where it stands after it was shown but
    // before the window manager placed it is placed so as soon as it is: the
    // window manager places it at the size it was shown at and hears of the
    // new size only afterwards. A window that is not shown goes to `at`.
    void MoveAndResize(QPoint at, QSize picture);
    int MenuBarHeight(int width) const;
    // The name of the screen the window is on ("" for none), and a move to
    // the top-left corner of the named screen's available area (false when
    // there is no such screen); for the tools that measure on chosen screens.
    std::string ScreenName() const;
    bool MoveToScreen(const std::string& name);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    // The window's own exposure (the window system shows it on the screen).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The frame's size around the client area and menu bar (known once shown).
    QMargins FrameMargins() const;
    void WatchScreen(QScreen* screen);
    void RefitSoon();
    // The window of the frame `before`, now of its new size with its corner
    // at `at`: centred on `before` when resized where it stood and past the
    // edge, then moved inside the available area (MoveAndResize).
    void KeepGrownInside(const QRect& before, QPoint at);
    // The window's frame as the last fit sized it (the window system may not
    // have made it so yet), and the nearest position for a frame of that
    // size at which it lies wholly inside the available area of its screen
    // (`at` itself when it already does).
    QSize FittedFrameSize() const;
    QPoint InsideAvailableArea(QPoint at, QSize frame) const;
    // The window manager has placed the shown window: a resize made before
    // that is placed now as if made then.
    void OnPlaced();

    CWnd* m_owner;
    ClientWidget* m_client;
    QString m_announcement;
    QSize m_pictureSize;
    bool m_resizable = false;
    QMargins m_fitMargins;
    QSize m_fittedSize;  // the window's size (its frame's inside) from the last fit
    bool m_refitPending = false;
    QPointer<QScreen> m_watched;
    // Shown and since then on the screen (exposed) at least once.
    bool m_placed = false;
    // The window's size (its frame's inside) when it was shown, while it was
    // resized where it stands before it was placed; invalid otherwise.
    QSize m_grownFrom;
};

}  // namespace qtbackend
