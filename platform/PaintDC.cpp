/*
 * Gives the context a 32-bit bitmap of its own to draw into, and reports that bitmap's size, or 0
 * by 0 without one.
 */
#include "platform/PaintDC.h"

CPaintDC::CPaintDC(int width, int height) {
    if (!m_picture.CreateBitmap(width, height, 1, 32, nullptr)) return;
    CreateCompatibleDC(nullptr);
    SelectObject(&m_picture);
}

CPaintDC::~CPaintDC() { DeleteDC(); }

CSize CPaintDC::GetSize() const {
    const HBITMAP surface = GetSurface();
    return surface != nullptr ? CSize(surface->width, surface->height) : CSize(0, 0);
}
