#pragma once
// The Qt widgets behind a frame window: the top-level window with its menu
// bar and shortcuts, and the client widget that shows the painted picture and
// turns mouse events into messages.

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <memory>
#include <span>

#include "platform/window/Backend.h"

struct BitmapSurface;
class QMenu;
class QAction;
class CWnd;

namespace qtbackend {

class ClientWidget;

class FrameWindow : public QMainWindow {
public:
    explicit FrameWindow(CWnd* owner);
    CWnd* Owner() const { return m_owner; }
    void Detach() { m_owner = nullptr; }
    ClientWidget* Client() const { return m_client; }
    // Every command's state from its update handler, for the items of one menu.
    void UpdateMenu(QMenu* menu);
    void Command(unsigned id);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CWnd* m_owner;
    ClientWidget* m_client;
};

class ClientWidget : public QWidget {
public:
    ClientWidget(FrameWindow* frame);
    // Asks for the area (picture pixels) to be painted: at the next paint, or
    // now.
    void AskUpdate(const QRegion& area, bool now);
    // Copies the painted area of the finished picture into the image the
    // widget keeps from paint to paint (all of it when the image is new or
    // the picture's size changed).
    void SetPicture(const BitmapSurface& picture, std::span<const RECT> area);
    const QImage& Picture() const { return m_picture; }
    int PaintCount() const { return m_paintCount; }
    // What the last paint was asked for, and what it painted (picture
    // pixels): the same, unless the window system needed more, when it
    // painted the whole picture.
    const QRegion& LastAskedArea() const { return m_lastAsked; }
    const QRegion& LastPaintedArea() const { return m_lastPainted; }
    // Pixels of the picture copied into the image, in all.
    long long PixelsCopied() const { return m_pixelsCopied; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // A mouse message at the event's point, in client coordinates.
    void SendMouse(unsigned message, QMouseEvent* event);

    // Between the widget's coordinates, in which Qt updates and paints, and
    // the picture's pixels, in which the window layer works: the same, one
    // picture pixel to one unit of the widget.
    QRegion ToPicture(const QRegion& widgetArea) const { return widgetArea; }
    QRegion ToWidget(const QRegion& pictureArea) const { return pictureArea; }

    FrameWindow* m_frame;
    QImage m_picture;
    int m_paintCount = 0;
    QRegion m_asked;      // asked for since the last paint
    QRegion m_presented;  // copied into the image during the paint under way
    QRegion m_lastAsked;
    QRegion m_lastPainted;
    long long m_pixelsCopied = 0;
};

// The Qt window of a frame, for tests and for dialogs that need a parent.
FrameWindow* FrameWindowOf(const CWnd* wnd);

// The Qt side of a frame window; messages for it go to pOwner.
std::unique_ptr<FrameBackend> MakeFrameBackend(CWnd* pOwner);

}  // namespace qtbackend
