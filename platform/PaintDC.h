#pragma once
// CPaintDC: the context a window paints into. It owns a colour bitmap of the
// window's client size; when the context goes away the finished picture
// reaches the window as one image.

#include "platform/Bitmap.h"
#include "platform/DC.h"

class CWnd;

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    // The colour surface being painted (nullptr when the window is gone).
    HBITMAP GetSurface() const { return m_bitmap.GetSafeHandle(); }

private:
    CWnd* m_pWnd;
    CBitmap m_bitmap;
    HBITMAP m_pPrevious = nullptr;
};
