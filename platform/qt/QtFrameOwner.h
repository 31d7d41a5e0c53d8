#pragma once
// What a frame's client widget (platform/qt/QtClientWidget.h) asks of the
// top-level window it sits in: the window layer's window that its events go
// to, and the top-level window itself, as the widget's parent and for those
// that read it. The top-level window (platform/qt/QtFrameWindow.h) is one;
// the client widget knows it only through this, so that the window includes
// the widget and not the other way round.

class CWnd;
class QWidget;

namespace qtbackend {

class FrameWindow;

// The top-level window holds it as its first base: it is made before the
// window's widgets and goes after them, so that a widget's event while the
// window is taken down still reads the owner (nullptr once detached).
class FrameOwner {
public:
    // The window that the client's messages go to; nullptr once detached.
    CWnd* Owner() const { return m_owner; }
    void Detach() { m_owner = nullptr; }
    // The top-level window, as itself and as the client's parent widget.
    virtual FrameWindow* Window() = 0;
    virtual QWidget* Widget() = 0;

protected:
    explicit FrameOwner(CWnd* owner) : m_owner(owner) {}
    ~FrameOwner() = default;

    CWnd* m_owner;
};

}  // namespace qtbackend
