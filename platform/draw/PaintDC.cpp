#include "platform/draw/PaintDC.h"

CPaintDC::CPaintDC(int width, int height) {
    if (!m_picture.CreateBitmap(width, height, 1, 32, nullptr)) return;
    CreateCompatibleDC(nullptr);
    SelectObject(&m_picture);
}

CPaintDC::FinishWindowPaint CPaintDC::s_finishWindowPaint = nullptr;

CPaintDC::~CPaintDC() {
    if (m_pWnd != nullptr && s_finishWindowPaint != nullptr && GetSurface() != nullptr)
        s_finishWindowPaint(m_pWnd, *GetSurface());
    DeleteDC();
}

CSize CPaintDC::GetSize() const {
    const HBITMAP surface = GetSurface();
    return surface != nullptr ? CSize(surface->width, surface->height) : CSize(0, 0);
}
