#include "app/GameApp.h"

#include "app/AboutDlg.h"
#include "app/ComputerSearch.h"
#include "app/MainFrame.h"
#include "resources/ResourceIds.h"

CGameApp::CGameApp() : CWinApp(nullptr) {}

const MessageMap* CGameApp::MessageMapOf() {
    static constexpr MessageMapEntry entries[] = {
        MapCommand<&CGameApp::OnAppAbout>(ID_APP_ABOUT),
    };
    static constexpr MessageMap map = {&CWinApp::MessageMapOf, entries};
    return &map;
}

BOOL CGameApp::InitInstance() {
    Enable3dControls();
    // The maker's name; the program keeps no settings under it.
    SetRegistryKey("Tollmere");
    auto* frame = new CMainFrame;
    m_pMainWnd = frame;
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr)) {
        m_pMainWnd = nullptr;
        delete frame;
        return FALSE;
    }
    frame->ShowWindow(SW_SHOW);
    // A file from the command line is loaded before the first paint: a file
    // that loads is the first picture shown; a refused one leaves the
    // start-up game, shown under the message that says why.
    if (!m_startFile.empty()) frame->LoadGameFile(m_startFile);
    frame->UpdateWindow();
    return TRUE;
}

int CGameApp::ExitInstance() {
    // A search still running is no longer wanted: it is stopped, not
    // waited for to its end.
    StopComputerSearches();
    return CWinApp::ExitInstance();
}

void CGameApp::OnAppAbout() {
    CAboutDlg about;
    about.DoModal();
}
