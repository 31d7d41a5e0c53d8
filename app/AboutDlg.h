#pragma once
// CAboutDlg: the program's name, version and maker.

#include "platform/window/Dialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
    void DoDataExchange(CDataExchange* pDX) override { CDialog::DoDataExchange(pDX); }
};
