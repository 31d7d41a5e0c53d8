#pragma once
// Message and command maps, and the command-update object.
//
// Every class that handles messages or commands has a message map: a plain
// table of entries, each naming a message (or a command id and notification
// code) and the member function that handles it, chained to the base class's
// map. Dispatch walks the chain from the most derived class and calls the
// first entry that matches. Entries are made with the Map* templates below,
// which check the handler's signature at compile time:
//
//   const MessageMap* CMainFrame::GetMessageMap() const {
//       static constexpr MessageMapEntry entries[] = {
//           MapPaint<&CMainFrame::OnPaint>(),
//           MapCommand<&CMainFrame::OnNewGame>(ID_GAME_NEW),
//       };
//       static constexpr MessageMap map = {&CFrameWnd::MessageMapOf, entries};
//       return &map;
//   }

#include <cstdint>
#include <span>
#include <string>

#include "platform/draw/WinTypes.h"
#include "platform/window/Commands.h"

class CCmdTarget;
class CCmdUI;
class CWnd;
struct CREATESTRUCT;

// One message as the dispatch routine hands it to a handler.
struct MessageArgs {
    UINT message = 0;
    UINT id = 0;            // WM_COMMAND: the command or control id; WM_TIMER: the timer id;
                            // WM_KEYDOWN: the virtual-key code
    int code = CN_COMMAND;  // WM_COMMAND: the notification code
    UINT flags = 0;         // WM_KEYDOWN: the modifier keys held (MK_SHIFT, MK_CONTROL, MK_ALT)
    CPoint point;           // mouse: client coordinates; WM_CONTEXTMENU: screen coordinates
    CWnd* pWnd = nullptr;   // WM_CONTEXTMENU: the window clicked; WM_SETFOCUS: the window losing focus
    CCmdUI* pCmdUI = nullptr;
    CREATESTRUCT* pCreate = nullptr;
    // WM_PAINT from the toolkit: the area of the client it paints (client
    // coordinates), which joins the window's update area.
    std::span<const RECT> updateArea;
};

using MessageHandlerCall = std::intptr_t (*)(CCmdTarget* target, const MessageArgs& args);

struct MessageMapEntry {
    UINT message;
    int code;  // WM_COMMAND entries only
    UINT id;   // WM_COMMAND entries only
    MessageHandlerCall call;
};

struct MessageMap {
    const MessageMap* (*base)();  // nullptr at the root
    std::span<const MessageMapEntry> entries;
};

// The enabled and checked state of one command, asked of its update handler
// each time a menu holding it opens and before a key runs it.
class CCmdUI {
public:
    explicit CCmdUI(UINT id) : m_nID(id) {}
    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL bOn = TRUE) {
        m_bEnabled = bOn != FALSE;
        m_bEnableChanged = true;
    }
    // 0 unchecked, 1 checked. A command whose handler gives it a check state,
    // either one, is a check item.
    virtual void SetCheck(int nCheck = 1) {
        m_nCheck = nCheck;
        m_bCheckChanged = true;
    }
    // The item's text as a menu template writes it ("&Undo Move\tCtrl+Z");
    // the key after the tab stays the item's own.
    virtual void SetText(const std::string& text) {
        m_strText = text;
        m_bTextChanged = true;
    }

    UINT m_nID;
    bool m_bEnabled = true;
    bool m_bEnableChanged = false;
    int m_nCheck = 0;
    bool m_bCheckChanged = false;
    std::string m_strText;
    bool m_bTextChanged = false;
};

class CCmdTarget {
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    virtual const MessageMap* GetMessageMap() const { return MessageMapOf(); }
    static const MessageMap* MessageMapOf();

    // Routes a command (CN_COMMAND), an update request (CN_UPDATE_COMMAND_UI,
    // pCmdUI given) or a control notification to this target's map. TRUE when
    // a handler took it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI);

    // Whether a command handler for nID is on this target's route (the map
    // chain; a frame adds the application's).
    virtual bool HasCommandHandler(UINT nID) const {
        return FindEntry(WM_COMMAND, CN_COMMAND, nID) != nullptr;
    }

    // The first entry of the map chain for (message, code, id), or nullptr.
    const MessageMapEntry* FindEntry(UINT message, int code, UINT id) const;
};

// --- making entries ---------------------------------------------------------------------
namespace message_map_detail {

template <class F>
struct MemberOf;
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...)> {
    using type = C;
};

template <auto F>
using ClassOf = typename MemberOf<decltype(F)>::type;

}  // namespace message_map_detail

template <auto F>
constexpr MessageMapEntry MapCommand(UINT id) {
    return {WM_COMMAND, CN_COMMAND, id, [](CCmdTarget* t, const MessageArgs&) -> std::intptr_t {
                (static_cast<message_map_detail::ClassOf<F>*>(t)->*F)();
                return 1;
            }};
}

template <auto F>
constexpr MessageMapEntry MapUpdate(UINT id) {
    return {WM_COMMAND, CN_UPDATE_COMMAND_UI, id, [](CCmdTarget* t, const MessageArgs& a) -> std::intptr_t {
                (static_cast<message_map_detail::ClassOf<F>*>(t)->*F)(a.pCmdUI);
                return 1;
            }};
}

// A control's notification (EN_UPDATE and the like), handled by void F().
template <auto F>
constexpr MessageMapEntry MapNotify(int code, UINT id) {
    return {WM_COMMAND, code, id, [](CCmdTarget* t, const MessageArgs&) -> std::intptr_t {
                (static_cast<message_map_detail::ClassOf<F>*>(t)->*F)();
                return 1;
            }};
}

// int F(CREATESTRUCT*)
template <auto F>
constexpr MessageMapEntry MapCreate() {
    return {WM_CREATE, 0, 0, [](CCmdTarget* t, const MessageArgs& a) -> std::intptr_t {
                return (static_cast<message_map_detail::ClassOf<F>*>(t)->*F)(a.pCreate);
            }};
}

// void F() for WM_PAINT, WM_CLOSE, WM_DESTROY.
template <UINT Message, auto F>
constexpr MessageMapEntry MapPlain() {
    return {Message, 0, 0, [](CCmdTarget* t, const MessageArgs&) -> std::intptr_t {
                (static_cast<message_map_detail::ClassOf<F>*>(t)->*F)();
                return 0;
            }};
}
template <auto F>
constexpr MessageMapEntry MapPaint() {
    return MapPlain<WM_PAINT, F>();
}
template <auto F>
constexpr MessageMapEntry MapClose() {
    return MapPlain<WM_CLOSE, F>();
}

// void F(CWnd* pOldWnd)
template <auto F>
constexpr MessageMapEntry MapSetFocus() {
    return {WM_SETFOCUS, 0, 0, [](CCmdTarget* t, const MessageArgs& a) -> std::intptr_t {
                (static_cast<message_map_detail::ClassOf<F>*>(t)->*F)(a.pWnd);
                return 0;
            }};
}

// void F(UINT nFlags, CPoint point) for WM_LBUTTONDOWN, WM_MOUSEMOVE.
template <UINT Message, auto F>
constexpr MessageMapEntry MapMouse() {
    return {Message, 0, 0, [](CCmdTarget* t, const MessageArgs& a) -> std::intptr_t {
                (static_cast<message_map_detail::ClassOf<F>*>(t)->*F)(a.flags, a.point);
                return 0;
            }};
}

// void F(CWnd* pWnd, CPoint screenPoint)
template <auto F>
constexpr MessageMapEntry MapContextMenu() {
    return {WM_CONTEXTMENU, 0, 0, [](CCmdTarget* t, const MessageArgs& a) -> std::intptr_t {
                (static_cast<message_map_detail::ClassOf<F>*>(t)->*F)(a.pWnd, a.point);
                return 0;
            }};
}

// void F(UINT nChar, UINT nRepCnt, UINT nFlags) for WM_KEYDOWN: the virtual-key
// code, one press (a held key repeats as further messages), the modifier keys.
template <auto F>
constexpr MessageMapEntry MapKeyDown() {
    return {WM_KEYDOWN, 0, 0, [](CCmdTarget* t, const MessageArgs& a) -> std::intptr_t {
                (static_cast<message_map_detail::ClassOf<F>*>(t)->*F)(a.id, 1, a.flags);
                return 0;
            }};
}

// void F(UINT nIDEvent)
template <auto F>
constexpr MessageMapEntry MapTimer() {
    return {WM_TIMER, 0, 0, [](CCmdTarget* t, const MessageArgs& a) -> std::intptr_t {
                (static_cast<message_map_detail::ClassOf<F>*>(t)->*F)(a.id);
                return 0;
            }};
}
