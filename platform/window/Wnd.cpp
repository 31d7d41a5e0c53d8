// CWnd and CFrameWnd: dispatch through the maps, and the requests that go to
// the toolkit backend.

#include "platform/window/Wnd.h"

#include <cassert>
#include <cstring>

#include "platform/window/Timers.h"
#include "platform/window/Toolkit.h"

namespace {

CCmdTarget* g_appCommands = nullptr;
CWnd* const* g_appMainWnd = nullptr;

CWnd* MainWnd() { return g_appMainWnd != nullptr ? *g_appMainWnd : nullptr; }

// A timer's tick, as its window's WM_TIMER.
void DeliverTimer(CWnd* pWnd, UINT id) {
    MessageArgs args;
    args.message = WM_TIMER;
    args.id = id;
    pWnd->SendMessage(args);
}

}  // namespace

void SetWindowApplication(CCmdTarget* commands, CWnd* const* mainWnd) {
    g_appCommands = commands;
    g_appMainWnd = mainWnd;
}

// --- CWnd --------------------------------------------------------------------------------

CWnd::CWnd() = default;

CWnd::~CWnd() {
    timers::KillAll(this);
    if (m_pBackend) m_pBackend->Destroy();
}

const MessageMap* CWnd::MessageMapOf() {
    static constexpr MessageMap map = {&CCmdTarget::MessageMapOf, {}};
    return &map;
}

std::intptr_t CWnd::SendMessage(const MessageArgs& args) {
    const MessageArgs* outer = m_pCurrentMessage;
    m_pCurrentMessage = &args;
    const std::intptr_t result = WindowProc(args);
    m_pCurrentMessage = outer;
    return result;
}

std::intptr_t CWnd::SendMessage(UINT message) {
    MessageArgs args;
    args.message = message;
    return SendMessage(args);
}

std::intptr_t CWnd::WindowProc(const MessageArgs& args) {
    // A window that is gone takes no more messages (a timer or a queued
    // event that arrives after DestroyWindow is dropped).
    if (!IsWindow()) return 0;
    if (args.message == WM_COMMAND) {
        if (args.code == CN_COMMAND) return OnCommand(args.id);
        return OnCmdMsg(args.id, args.code, args.pCmdUI);
    }
    // The area the toolkit paints joins the update area (it holds what was
    // asked for, and what the window system exposed), for the paint to take.
    if (args.message == WM_PAINT) {
        for (const RECT& r : args.updateArea) AddToUpdateArea(r);
    }
    const MessageMapEntry* entry = FindEntry(args.message, 0, 0);
    if (entry == nullptr) return DefWindowProc(args);
    return entry->call(this, args);
}

std::intptr_t CWnd::Default() {
    if (m_pCurrentMessage == nullptr) return 0;
    return DefWindowProc(*m_pCurrentMessage);
}

std::intptr_t CWnd::DefWindowProc(const MessageArgs& args) {
    if (args.message == WM_CLOSE) DestroyWindow();
    // Shift+F10 asks for the context menu from the keyboard, which carries
    // no point: (-1, -1). (The context-menu key's request comes from the
    // toolkit itself, as WM_CONTEXTMENU.)
    if (args.message == WM_KEYDOWN && args.id == VK_F10 &&
        (args.flags & (MK_SHIFT | MK_CONTROL | MK_ALT)) == MK_SHIFT) {
        MessageArgs menu;
        menu.message = WM_CONTEXTMENU;
        menu.pWnd = this;
        menu.point = CPoint(-1, -1);
        return SendMessage(menu);
    }
    return 0;
}

void CWnd::UpdateCommandState(CCmdUI& state) {
    if (OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state)) {
        if (state.m_bEnableChanged) return;
    }
    // No handler decided: enabled exactly when a command handler exists on
    // the route (found by looking, not by running it).
    state.m_bEnabled = HasCommandHandler(state.m_nID);
}

BOOL CWnd::OnCommand(UINT nID) {
    CCmdUI state(nID);
    UpdateCommandState(state);
    if (!state.m_bEnabled) return TRUE;  // a disabled command does nothing
    return OnCmdMsg(nID, CN_COMMAND, nullptr);
}

UINT CWnd::SetTimer(UINT nIDEvent, UINT nElapse, void* lpfnTimer) {
    (void)lpfnTimer;
    if (!IsWindow() || nIDEvent == 0) return 0;
    timers::Set(this, nIDEvent, nElapse, &DeliverTimer);
    return nIDEvent;
}

BOOL CWnd::KillTimer(UINT nIDEvent) { return timers::Kill(this, nIDEvent) ? TRUE : FALSE; }

RECT CWnd::ClientArea() const { return IsWindow() ? m_pBackend->GetClientRect() : RECT{}; }

std::vector<RECT> CWnd::AddToUpdateArea(const RECT& rect) {
    const RECT inside = IntersectRects(rect, ClientArea());
    // The part not in the area yet: the area's own rectangles never overlap,
    // so what the toolkit is asked to update is each pixel once.
    std::vector<RECT> added;
    if (IsRectEmpty(inside)) return added;
    const std::size_t before = m_updateArea.size();
    JoinRect(m_updateArea, inside);
    added.assign(m_updateArea.begin() + static_cast<std::ptrdiff_t>(before), m_updateArea.end());
    return added;
}

BOOL CWnd::RedrawWindow(const RECT* lpRectUpdate, const CRgn* prgnUpdate, UINT flags) {
    if (!IsWindow()) return FALSE;
    if (flags & RDW_INVALIDATE) {
        std::vector<RECT> added;
        const auto add = [&](const RECT& r) {
            const std::vector<RECT> part = AddToUpdateArea(r);
            added.insert(added.end(), part.begin(), part.end());
        };
        if (prgnUpdate != nullptr) {
            for (const RECT& r : prgnUpdate->GetRects()) add(r);
        } else if (lpRectUpdate != nullptr) {
            add(*lpRectUpdate);
        } else {
            add(ClientArea());
        }
        if (!(flags & RDW_UPDATENOW) && !added.empty()) m_pBackend->Invalidate(added);
    }
    if ((flags & RDW_UPDATENOW) && !m_updateArea.empty()) {
        // A copy: the paint empties the window's area while the toolkit reads this one.
        const std::vector<RECT> area = m_updateArea;
        m_pBackend->PaintNow(area);
    }
    return TRUE;
}

void CWnd::InvalidateRect(const RECT* lpRect, BOOL bErase) {
    (void)bErase;  // the window class has no background to erase
    if (!IsWindow()) return;
    const std::vector<RECT> added = AddToUpdateArea(lpRect != nullptr ? *lpRect : ClientArea());
    if (!added.empty()) m_pBackend->Invalidate(added);
}

void CWnd::UpdateWindow() {
    if (!IsWindow() || m_updateArea.empty()) return;
    const std::vector<RECT> area = m_updateArea;
    m_pBackend->PaintNow(area);
}

BOOL CWnd::GetUpdateRect(RECT* lpRect) const {
    const RECT box = BoundingRect(m_updateArea);
    if (lpRect != nullptr) *lpRect = box;
    return IsRectEmpty(box) ? FALSE : TRUE;
}

int CWnd::PictureScale() const {
    const int wanted = IsWindow() ? m_pBackend->PictureScale() : 1;
    return wanted >= 2 && m_pictureScaleLimit >= 2 ? 2 : 1;
}

HBITMAP CWnd::BeginPaintPicture(std::vector<RECT>& area, int& scale) {
    const RECT client = ClientArea();
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (width <= 0 || height <= 0) return nullptr;
    scale = PictureScale();
    HBITMAP picture = m_picture.GetSafeHandle();
    if (picture == nullptr || picture->width != width * scale || picture->height != height * scale) {
        // A new picture holds nothing of the old one: all of it is to be painted.
        if (!m_picture.CreateBitmap(width * scale, height * scale, 1, 32, nullptr)) return nullptr;
        picture = m_picture.GetSafeHandle();
        m_updateArea.assign(1, client);
    }
    area = std::move(m_updateArea);
    m_updateArea.clear();
    for (RECT& r : area) r = RECT{r.left * scale, r.top * scale, r.right * scale, r.bottom * scale};
    return picture;
}

void CWnd::GetWindowRect(RECT* lpRect) const { *lpRect = IsWindow() ? m_pBackend->GetWindowRect() : RECT{}; }

void CWnd::GetClientRect(RECT* lpRect) const { *lpRect = IsWindow() ? m_pBackend->GetClientRect() : RECT{}; }

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    if (IsWindow()) m_pBackend->MoveWindow(x, y, nWidth, nHeight, bRepaint != FALSE);
}

void CWnd::ScreenToClient(CPoint* lpPoint) const {
    if (IsWindow()) *lpPoint = m_pBackend->ScreenToClient(*lpPoint);
}

void CWnd::ClientToScreen(CPoint* lpPoint) const {
    if (IsWindow()) *lpPoint = m_pBackend->ClientToScreen(*lpPoint);
}

void CWnd::SetAccessibleGrid(AccessibleGrid* grid) {
    if (IsWindow()) m_pBackend->SetAccessibleGrid(grid);
}

void CWnd::NotifyAccessibility(unsigned changes) {
    if (IsWindow()) m_pBackend->NotifyAccessibility(changes);
}

void CWnd::Announce(const std::string& text) {
    if (IsWindow()) m_pBackend->Announce(text);
}

bool CWnd::HasKeyboardFocus() const { return IsWindow() && m_pBackend->HasKeyboardFocus(); }

BOOL CWnd::ShowWindow(int nCmdShow) {
    if (!IsWindow()) return FALSE;
    const bool wasVisible = m_pBackend->IsVisible();
    m_pBackend->Show(nCmdShow);
    return wasVisible ? TRUE : FALSE;
}

BOOL CWnd::DestroyWindow() {
    if (!IsWindow()) return FALSE;
    // The window's timers go with it: nothing fires into a destroyed window.
    timers::KillAll(this);
    std::unique_ptr<FrameBackend> backend = std::move(m_pBackend);
    backend->Destroy();
    if (MainWnd() == this) GetToolkit().Quit(0);
    PostNcDestroy();
    return TRUE;
}

// --- CFrameWnd -----------------------------------------------------------------------------

const MessageMap* CFrameWnd::MessageMapOf() {
    static constexpr MessageMapEntry entries[] = {
        MapClose<&CFrameWnd::OnClose>(),
    };
    static constexpr MessageMap map = {&CWnd::MessageMapOf, entries};
    return &map;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    (void)cs;
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, void* pContext) {
    (void)pParentWnd;
    (void)pContext;
    if (IsWindow()) return FALSE;
    m_nIDResource = nIDResource;
    CREATESTRUCT cs;
    cs.style = dwDefaultStyle;
    const char* title = LoadResourceString(nIDResource);
    cs.lpszName = title != nullptr ? title : "";
    if (!PreCreateWindow(cs)) return FALSE;

    m_pBackend = GetToolkit().CreateFrame(this);
    if (!m_pBackend) return FALSE;
    m_pBackend->SetStyle(cs.style, cs.dwExStyle);
    m_pBackend->SetTitle(cs.lpszName);
    m_pBackend->SetMenu(FindMenuTemplate(nIDResource));
    m_pBackend->SetAccelerators(FindAcceleratorTable(nIDResource));

    MessageArgs create;
    create.message = WM_CREATE;
    create.pCreate = &cs;
    if (SendMessage(create) == -1) {
        std::unique_ptr<FrameBackend> backend = std::move(m_pBackend);
        backend->Destroy();
        return FALSE;
    }
    return TRUE;
}

int CFrameWnd::OnCreate(CREATESTRUCT* lpCreateStruct) {
    (void)lpCreateStruct;
    return IsWindow() ? 0 : -1;
}

void CFrameWnd::OnClose() { DestroyWindow(); }

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) {
    if (CWnd::OnCmdMsg(nID, nCode, pCmdUI)) return TRUE;
    return g_appCommands != nullptr && g_appCommands->OnCmdMsg(nID, nCode, pCmdUI);
}

bool CFrameWnd::HasCommandHandler(UINT nID) const {
    if (CWnd::HasCommandHandler(nID)) return true;
    return g_appCommands != nullptr && g_appCommands->HasCommandHandler(nID);
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
    if (!IsWindow()) return;
    if (nCmdShow != -1 || !m_pBackend->IsVisible()) m_pBackend->Show(nCmdShow == -1 ? SW_SHOW : nCmdShow);
    m_pBackend->Activate();
}

void CFrameWnd::SetIcon(UINT nIDResource) {
    if (IsWindow()) m_pBackend->SetIcon(FindIconImages(nIDResource));
}

// --- window classes and cursors ---------------------------------------------------------------

const char* AfxRegisterWndClass(UINT nClassStyle, const void* hCursor, const void* hbrBackground,
                                const void* hIcon) {
    // The toolkit needs no registration; the frame paints all of its client
    // area and sets the cursor itself, which is what a class without cursor
    // and background brush means.
    (void)nClassStyle;
    (void)hCursor;
    (void)hbrBackground;
    (void)hIcon;
    return "KelpwickFrame";
}

namespace {
HCURSOR g_currentCursor = nullptr;
}

HCURSOR LoadCursor(const void* hInstance, const char* lpCursorName) {
    // By name, not by address: each translation unit may hold its own copy of
    // the name's text (string literals are not always merged, e.g. under
    // AddressSanitizer). The answer is this file's pointer, which SetCursor
    // compares against.
    if (hInstance != nullptr || lpCursorName == nullptr) return nullptr;
    if (std::strcmp(lpCursorName, IDC_ARROW) == 0) return IDC_ARROW;
    if (std::strcmp(lpCursorName, IDC_NO) == 0) return IDC_NO;
    return nullptr;
}

HCURSOR SetCursor(HCURSOR hCursor) {
    const HCURSOR previous = g_currentCursor;
    g_currentCursor = hCursor;
    CWnd* wnd = MainWnd();
    if (wnd != nullptr && wnd->IsWindow()) {
        const CursorShape shape = hCursor == IDC_NO      ? CursorShape::No
                                  : hCursor == IDC_ARROW ? CursorShape::Arrow
                                                         : CursorShape::None;
        wnd->GetBackend()->SetCursor(shape);
    }
    return previous;
}
