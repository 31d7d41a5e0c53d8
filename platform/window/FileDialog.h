#pragma once
// CFileDialog: the toolkit's file chooser for opening or saving one file.

#include <string>

#include "platform/draw/WinTypes.h"
#include "platform/window/PromptRequests.h"

inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;

class CFileDialog {
public:
    // lpszFilter: pairs of description and pattern, each ended by '|', the
    // list ended by a second '|'.
    CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr, const char* lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* lpszFilter = nullptr,
                void* pParentWnd = nullptr);
    // IDOK with a path chosen, IDCANCEL otherwise.
    int DoModal();
    std::string GetPathName() const { return m_path; }

    FileDialogRequest m_request;

private:
    std::string m_path;
};

// The filter list in the toolkit's form: "Description (*.kwg);;All Files (*)".
// A "*.*" pattern becomes "*", so files without a dot are listed too.
std::string ConvertFileFilter(const std::string& filter);
