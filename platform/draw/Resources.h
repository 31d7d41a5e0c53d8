#pragma once
// Resources by type and number: one table for the whole program.
//
// The program's bitmaps, icon, menus, accelerator tables, dialog templates and
// strings are compiled in and found by (type, number); one number may serve
// several types (128 is the main menu, the accelerator table, the icon and the
// title string). Whoever owns the data installs the table once at start-up.
// A lookup before any table was installed is a programming error: debug
// builds stop with an assertion instead of showing an empty window.

#include <cstddef>
#include <span>

#include "platform/draw/WinTypes.h"

enum class ResourceType { Bitmap, Icon, Menu, Accelerator, Dialog, String };

struct ResourceEntry {
    ResourceType type;
    UINT id;
    const void* data;  // the type's own record (see below) or file bytes
    std::size_t size;  // bytes for files, the element count for tables
};

// --- menus ---------------------------------------------------------------------
// A menu template is a flat list: MENU_POPUP opens a submenu (its text is the
// title), MENU_END closes it. An item's text may carry a shortcut text after a
// tab ("&New Game\tF9"); '&' marks the mnemonic.
enum MenuItemKind : BYTE { MENU_ITEM, MENU_SEPARATOR, MENU_POPUP, MENU_END };
struct MenuTemplateItem {
    MenuItemKind kind;
    const char* text;
    UINT id;
};

// --- accelerators ---------------------------------------------------------------
inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;
// Virtual-key codes used by the accelerator tables. Letters are their capital.
inline constexpr WORD VK_BACK = 0x08;
inline constexpr WORD VK_INSERT = 0x2D;
inline constexpr WORD VK_DELETE = 0x2E;
inline constexpr WORD VK_F1 = 0x70;  // F1 to F24 follow in order
struct AccelEntry {
    BYTE flags;  // FVIRTKEY with FSHIFT, FCONTROL, FALT
    WORD key;
    WORD command;
};

// --- dialog templates ------------------------------------------------------------
enum class DialogControlKind : BYTE { Label, Icon, Edit, Spin, DropList, Button, DefaultButton };
inline constexpr DWORD DCS_RIGHT = 0x0002;     // label: right-aligned text
inline constexpr DWORD DCS_NOPREFIX = 0x0080;  // label: '&' is shown, no mnemonic
inline constexpr DWORD DCS_NUMBER = 0x2000;    // edit: digits only
struct DialogControlTemplate {
    DialogControlKind kind;
    int id;              // -1 for a control nobody addresses
    const char* text;    // label or button text; the icon's resource number as text for Icon
    short x, y, cx, cy;  // dialog units
    DWORD style;
    std::span<const char* const> items;  // a drop-down list's entries
};
struct DialogTemplate {
    const char* caption;
    const char* fontName;
    int pointSize;
    short cx, cy;                                     // dialog units
    std::span<const DialogControlTemplate> controls;  // in tab order
};

// --- icons ---------------------------------------------------------------------------
// An icon resource is a list of PNG images of the same picture, one per size.
struct IconImage {
    unsigned pixels;  // width and height
    const unsigned char* png;
    std::size_t size;
};

// --- strings -------------------------------------------------------------------------
struct StringEntry {
    UINT id;
    const char* text;
};

// Installs the table that FindResource searches; it must outlive every lookup.
void SetResourceTable(std::span<const ResourceEntry> table);
bool ResourceTableInstalled();
// The entry of that type and number, or nullptr when there is none.
const ResourceEntry* FindResource(ResourceType type, UINT id);

// Typed lookups; nullptr (or an empty span) when missing.
std::span<const MenuTemplateItem> FindMenuTemplate(UINT id);
std::span<const AccelEntry> FindAcceleratorTable(UINT id);
const DialogTemplate* FindDialogTemplate(UINT id);
std::span<const IconImage> FindIconImages(UINT id);
// The string with that number from the string table, or nullptr.
const char* LoadResourceString(UINT id);
