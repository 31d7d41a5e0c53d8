#pragma once
// CPaintDC: the context a window paints on, and the area that paint is for.
//
// A window's OnPaint makes one with CPaintDC(this): it draws on the window's
// own colour picture of the client size, which the window keeps from one
// paint to the next (made again, black, only when the client size changes),
// and takes the window's update area, the rectangles that need painting now;
// the window's update area is empty afterwards. Only the update area need be
// painted: the rest of the picture is what the previous paints left there,
// which is what the window shows. When the context goes away the window
// shows the update area of the finished picture. The drawing itself, the
// clip box and the update rectangles are those of every picture context
// (CPictureDC, platform/draw/PictureDC.h).

#include "platform/draw/PictureDC.h"

class CWnd;

class CPaintDC : public CPictureDC {
public:
    // The paint of a window: its kept picture and its update area. A null
    // window, or one with no client area, gives a context without a picture
    // that draws nothing and shows nothing.
    explicit CPaintDC(CWnd* pWnd);
    // Shows the update area of the finished picture in the window, if the
    // window is still there and the area holds anything, then releases the
    // context; the picture stays with the window.
    ~CPaintDC() override;

    // Picture pixels per client pixel, each way (CWnd::PictureScale): the
    // picture is the client size times it, and so is every update rectangle.
    int GetScale() const { return m_scale; }

private:
    CWnd* m_pWnd = nullptr;
    int m_scale = 1;
};
