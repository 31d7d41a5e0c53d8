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
    // A file from the command line is loaded before the window is shown: the
    // window manager then places the window at the size of the file's board
    // (grown after it was shown, before it was placed, it could be left
    // mostly off the screen), and a file that loads is the first picture
    // shown. What the load has to tell (a refused file's message, a finished
    // game's result) is told once the window is up, over it; a refused file
    // leaves the start-up game.
    CMainFrame::LoadOutcome started;
    if (!m_startFile.empty()) started = frame->ApplyGameFileAt(m_startFile);
    frame->ShowWindow(SW_SHOW);
    if (!m_startFile.empty()) frame->TellLoadOutcome(started);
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
