#include "platform/PaintDC.h"

#include "platform/Wnd.h"

CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd) {
    CreateCompatibleDC(nullptr);
    RECT client{};
    if (pWnd != nullptr) pWnd->GetClientRect(&client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (width > 0 && height > 0 && m_bitmap.CreateBitmap(width, height, 1, 32, nullptr))
        m_pPrevious = SelectObject(&m_bitmap);
}

CPaintDC::~CPaintDC() {
    HBITMAP surface = m_bitmap.GetSafeHandle();
    if (surface != nullptr && m_pWnd != nullptr && m_pWnd->IsWindow()) m_pWnd->GetBackend()->Present(*surface);
    if (m_pPrevious != nullptr) SelectObject(m_pPrevious);
    DeleteDC();
}
