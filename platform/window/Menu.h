#pragma once
// CMenu: a menu loaded from a menu template; its popups can be tracked.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/draw/WinTypes.h"
#include "platform/window/WindowResources.h"

class CWnd;

class CMenu {
public:
    CMenu() = default;
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    BOOL LoadMenu(UINT nIDResource);
    BOOL DestroyMenu();
    // The popup at that position of the top level, or nullptr.
    CMenu* GetSubMenu(int nPos);
    int GetMenuItemCount() const;

    // Shows the popup at the screen point and waits for the user. The owner
    // answers the items' update requests before it shows, and receives the
    // picked item as a command; dismissing sends nothing. TRUE when an item
    // was picked.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, const RECT* lpRect = nullptr);
    // For the next TrackPopupMenu: the item it opens on (0: none, the usual
    // way) and the menu's name for a screen reader (never drawn).
    void SetCurrentItem(UINT id) { m_currentItem = id; }
    void SetReaderName(std::string name) { m_readerName = std::move(name); }

    // --- contents --------------------------------------------------------------------
    struct Entry {
        MenuTemplateItem item;
        std::unique_ptr<CMenu> popup;  // for MENU_POPUP items
    };
    std::vector<Entry> m_entries;
    bool m_loaded = false;
    UINT m_currentItem = 0;
    std::string m_readerName;
};

// Builds the entries of one menu level from a template, starting at pos, up
// to the matching MENU_END (or the end); answers the position after it.
std::size_t BuildMenuLevel(CMenu& menu, std::span<const MenuTemplateItem> items, std::size_t pos);
