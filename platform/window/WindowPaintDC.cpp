// The window half of CPaintDC: the paint context of a window holds the
// window's kept picture and takes its update area; the window shows that
// area of the picture when painting is done.

#include "platform/draw/PaintDC.h"
#include "platform/window/Wnd.h"

namespace {

void PresentToWindow(CWnd* pWnd, const BitmapSurface& picture, std::span<const RECT> area) {
    if (pWnd->IsWindow() && !area.empty()) pWnd->GetBackend()->Present(picture, area);
}

}  // namespace

CPaintDC::CPaintDC(CWnd* pWnd) {
    if (pWnd == nullptr) return;
    std::vector<RECT> area;
    HBITMAP picture = pWnd->BeginPaintPicture(area);
    if (picture == nullptr) return;
    Begin(picture, std::move(area));
    m_pWnd = pWnd;
    s_finishWindowPaint = &PresentToWindow;
}
