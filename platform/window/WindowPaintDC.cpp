// The window half of CPaintDC: a paint context of a window's client size whose
// picture the window shows when painting is done.

#include "platform/draw/PaintDC.h"
#include "platform/window/Wnd.h"

namespace {

CSize ClientSizeOf(CWnd* pWnd) {
    RECT client{};
    if (pWnd != nullptr) pWnd->GetClientRect(&client);
    return CSize(client.right - client.left, client.bottom - client.top);
}

void PresentToWindow(CWnd* pWnd, const BitmapSurface& picture) {
    if (pWnd->IsWindow()) pWnd->GetBackend()->Present(picture);
}

}  // namespace

CPaintDC::CPaintDC(CWnd* pWnd) : CPaintDC(ClientSizeOf(pWnd)) {
    m_pWnd = pWnd;
    s_finishWindowPaint = &PresentToWindow;
}
