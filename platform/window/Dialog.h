#pragma once
// CDialog: a modal dialog built from a dialog template, with data exchange.
//
// DoModal builds the controls, calls OnInitDialog (which fills them from the
// members with UpdateData(FALSE)), and runs the modal loop. OK runs
// UpdateData(TRUE): the members take the controls' values, and a value that
// cannot be taken keeps the dialog open with the focus on its control.
// Escape, the close box and Cancel end the dialog with IDCANCEL.

#include <memory>
#include <string>

#include "platform/draw/WinTypes.h"
#include "platform/window/Backend.h"
#include "platform/window/CmdTarget.h"

class CDialog;
class CWnd;

// One pass of data exchange: to the members (saving) or to the controls.
class CDataExchange {
public:
    CDataExchange(CDialog* pDlg, BOOL bSaveAndValidate)
        : m_pDlgWnd(pDlg), m_bSaveAndValidate(bSaveAndValidate) {}
    // Marks the exchange failed with the focus on control id; the caller shows
    // the reason first.
    void Fail(int id);

    CDialog* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
    bool m_bFailed = false;
};

// A spin (up-down) control: arrows that step its buddy edit's number within a range.
class CSpinButtonCtrl {
public:
    void SetRange(int nLower, int nUpper);
    // The range a typed number may take, where it is wider than the arrows'.
    void SetTypedRange(int nLower, int nUpper);
    int SetPos(int nPos);
    int GetPos() const;

    CDialog* m_pDlg = nullptr;
    int m_nID = 0;
};

class CDialog : public CCmdTarget {
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    const MessageMap* GetMessageMap() const override { return MessageMapOf(); }
    static const MessageMap* MessageMapOf();

    // IDOK or IDCANCEL; -1 when the template is missing or the dialog cannot be made.
    virtual int DoModal();
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX) { (void)pDX; }
    virtual void OnOK();
    virtual void OnCancel();
    void EndDialog(int nResult);
    // TRUE: controls to members (FALSE and the dialog stays when a value is refused).
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // --- controls by id (only while the dialog is shown) ------------------------------------
    std::string GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const std::string& text);
    void EnableDlgItem(int id, bool enable);
    bool IsDlgItemEnabled(int id) const;
    int GetFocusId() const;
    bool IsShown() const { return m_pBackend != nullptr; }
    // Whether EndDialog was called since DoModal began, and with what.
    bool IsEnded() const { return m_bEnded; }
    int GetResult() const { return m_nResult; }
    DialogBackend* GetBackend() const { return m_pBackend.get(); }

    // A notification from control id (EN_UPDATE ...) or a button press.
    void OnControlNotify(int id, int code);

    UINT m_nIDTemplate;

protected:
    std::unique_ptr<DialogBackend> m_pBackend;
    bool m_bEnded = false;
    int m_nResult = IDCANCEL;
};

// --- data exchange ------------------------------------------------------------------------
// A whole number in an edit; a text that is not one is refused with a message.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
// The selected index of a drop-down list (-1 for none).
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
// Binds a spin control object to its control.
void DDX_Control(CDataExchange* pDX, int nIDC, CSpinButtonCtrl& control);
