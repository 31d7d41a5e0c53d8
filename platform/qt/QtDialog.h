#pragma once
// Dialogs on Qt: a QDialog whose controls are laid out from a dialog template.

#include <QDialog>
#include <memory>

#include "platform/window/Backend.h"

class CDialog;

namespace qtbackend {

class TemplateDialog : public QDialog {
public:
    explicit TemplateDialog(CDialog* owner, QWidget* parent);
    void Detach() { m_owner = nullptr; }
    // Escape and the close box press Cancel, through the dialog's own map.
    void reject() override;

private:
    CDialog* m_owner;
};

// The Qt dialog behind a dialog that is up, and one of its controls by id.
QDialog* DialogWidgetOf(const CDialog* dialog);
QWidget* DialogControlOf(const CDialog* dialog, int id);

// The Qt side of a modal dialog, built from its template by Create.
std::unique_ptr<DialogBackend> MakeDialogBackend(CDialog* pOwner);

// Pixels for dialog units with the metrics of the dialog font.
QPoint DialogUnitsToPixels(const QFont& font, int x, int y);

}  // namespace qtbackend
