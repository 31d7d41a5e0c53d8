#pragma once
// What the toolkit's prompts are asked with (platform/window/Toolkit.h): a
// file chooser's request, made by CFileDialog (platform/window/FileDialog.h),
// and the items of a popup menu as the user sees them, made by CMenu
// (platform/window/Menu.h). They live apart from those classes so that the
// toolkit's interface reads them without the classes that ask it.

#include <string>

#include "platform/draw/WinTypes.h"

// What a file dialog asks the toolkit for.
struct FileDialogRequest {
    bool open = true;
    std::string defaultExtension;  // without the dot
    std::string fileName;
    std::string filter;  // description|pattern|...||
    DWORD flags = 0;
    std::string folder;  // where the dialog opens; "" for the working folder
};

// One item of a tracked popup as the user sees it.
struct MenuItemState {
    std::string text;
    UINT id = 0;
    bool separator = false;
    bool enabled = true;
    bool checked = false;
    // The item the menu opens on, highlighted as if reached with the arrow keys.
    bool current = false;
};
