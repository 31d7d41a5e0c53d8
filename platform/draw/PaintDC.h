#pragma once
// CPaintDC: the context a window paints on, and the area that paint is for.
//
// A window's OnPaint makes one with CPaintDC(this): it holds the window's
// own colour picture of the client size, which the window keeps from one
// paint to the next (made again, black, only when the client size changes),
// and the window's update area, the rectangles that need painting now; the
// window's update area is empty afterwards. Only the update area need be
// painted: the rest of the picture is what the previous paints left there,
// which is what the window shows. When the context goes away the window
// shows the update area of the finished picture. That constructor is defined
// with the window classes, so the drawing half never depends on them.
//
// CPaintDC(width, height) makes a black colour picture of its own, and its
// update area is the whole picture.

#include <span>
#include <vector>

#include "platform/draw/Bitmap.h"
#include "platform/draw/BitmapSurface.h"
#include "platform/draw/DC.h"
#include "platform/draw/WinTypes.h"

class CWnd;

// What a paint is for: the bounding box of its update area.
struct PAINTSTRUCT {
    RECT rcPaint;
    BOOL fErase = FALSE;
};

class CPaintDC : public CDC {
public:
    // The paint of a window: its kept picture and its update area, handed to
    // the window when this context is destroyed.
    explicit CPaintDC(CWnd* pWnd);
    // A black colour picture of width x height. With a side that is not
    // positive, or a picture too large to make, the context is left without a
    // picture: it draws nothing and GetSurface() is nullptr.
    CPaintDC(int width, int height);
    explicit CPaintDC(CSize size) : CPaintDC(size.cx, size.cy) {}
    // Releases the context, then deletes the picture if it is its own.
    ~CPaintDC() override;

    // The picture this context draws on: 32-bit pixels 0x00BBGGRR, rows
    // top-down, no padding (see BitmapSurface). nullptr when there is none.
    HBITMAP GetSurface() const { return m_surface; }
    // Its size; 0 x 0 without a picture.
    CSize GetSize() const;

    // The paint's clip box: the bounding box of the update area. Answers
    // NULLREGION (and an empty box) when there is nothing to paint,
    // SIMPLEREGION for one rectangle, COMPLEXREGION for more.
    int GetClipBox(RECT* lpRect) const;
    // The update area as rectangles that do not overlap, inside the picture.
    std::span<const RECT> GetUpdateRects() const { return m_updateRects; }

    // rcPaint is the clip box.
    PAINTSTRUCT m_ps;

    // Called by the destructor of a window's paint context with the finished
    // picture and its update area; installed by the window layer.
    using FinishWindowPaint = void (*)(CWnd* pWnd, const BitmapSurface& picture, std::span<const RECT> area);
    static FinishWindowPaint s_finishWindowPaint;

private:
    // Selects the picture and takes the area as the paint's.
    void Begin(HBITMAP picture, std::vector<RECT> area);

    CBitmap m_ownPicture;
    HBITMAP m_surface = nullptr;
    std::vector<RECT> m_updateRects;
    CWnd* m_pWnd = nullptr;
};
