#pragma once
// CGameApp: the application object. It creates the main window at start-up
// and shows the About box.

#include "platform/window/WinApp.h"

class CGameApp : public CWinApp {
public:
    CGameApp();

    const MessageMap* GetMessageMap() const override { return MessageMapOf(); }
    static const MessageMap* MessageMapOf();
    BOOL InitInstance() override;

    void OnAppAbout();
};
