#pragma once
// CPaintDC: the context a window paints on. It creates a colour bitmap of the
// client size, holds it selected for its whole life and deletes it with
// itself, so whatever is painted on it is in colour (a bitmap made compatible
// with it is colour too). When painting is done the window shows the finished
// pixels, GetSurface(), as one image.
//
// A window's OnPaint makes one with CPaintDC(this): the size is the window's
// client size, and when the context goes away the window layer hands the
// picture to the window. That constructor is defined with the window classes,
// so the drawing half never depends on them.

#include "platform/draw/Bitmap.h"
#include "platform/draw/BitmapSurface.h"
#include "platform/draw/DC.h"
#include "platform/draw/WinTypes.h"

class CWnd;

class CPaintDC : public CDC {
public:
    // The paint of a window: a picture of its client size, shown by the
    // window when this context is destroyed.
    explicit CPaintDC(CWnd* pWnd);
    // A black colour picture of width x height. With a side that is not
    // positive, or a picture too large to make, the context is left without a
    // picture: it draws nothing and GetSurface() is nullptr.
    CPaintDC(int width, int height);
    explicit CPaintDC(CSize size) : CPaintDC(size.cx, size.cy) {}
    // Releases the context, then deletes the picture.
    ~CPaintDC() override;

    // The picture this context owns: 32-bit pixels 0x00BBGGRR, rows top-down,
    // no padding (see BitmapSurface). nullptr when it could not be made.
    HBITMAP GetSurface() const { return m_picture.GetSafeHandle(); }
    // Its size; 0 x 0 without a picture.
    CSize GetSize() const;

    // Called by the destructor of a window's paint context with the finished
    // picture; installed by the window layer.
    using FinishWindowPaint = void (*)(CWnd* pWnd, const BitmapSurface& picture);
    static FinishWindowPaint s_finishWindowPaint;

private:
    CBitmap m_picture;
    CWnd* m_pWnd = nullptr;
};
