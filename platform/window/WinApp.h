#pragma once
// CWinApp: the application object, and the program-wide calls that belong to it.

#include <string>

#include "platform/draw/WinTypes.h"
#include "platform/window/CmdTarget.h"

class CWnd;

class CWinApp : public CCmdTarget {
public:
    // With no name the application takes its name from string AFX_IDS_APP_TITLE.
    explicit CWinApp(const char* lpszAppName = nullptr);
    ~CWinApp() override;

    const MessageMap* GetMessageMap() const override { return MessageMapOf(); }
    static const MessageMap* MessageMapOf();

    // Creates and shows the main window; FALSE ends the program at once.
    virtual BOOL InitInstance() { return FALSE; }
    // Runs the message loop until the main window is gone; answers the exit code.
    virtual int Run();
    virtual int ExitInstance() { return 0; }

    // Dialogs take the toolkit's own look; there is nothing to switch on.
    BOOL Enable3dControls() { return TRUE; }
    // Names the organisation under which settings would be kept. Nothing is
    // ever read or stored.
    void SetRegistryKey(const char* lpszRegistryKey);

    std::string m_pszAppName;
    std::string m_pszRegistryKey;
    CWnd* m_pMainWnd = nullptr;

protected:
    // ID_APP_EXIT: asks the main window to close, as its close box does.
    void OnAppExit();
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// A modal message box with one OK button, titled with the application's name.
// Answers IDOK.
int AfxMessageBox(const std::string& text, UINT nType = MB_OK);

// printf-style formatting into a std::string.
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
