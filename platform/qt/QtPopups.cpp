// Popups left open when a modal dialog or box finishes.

#include "platform/qt/QtPopups.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

void ClosePopupsWhenFinished(QDialog& dialog) {
    QObject::connect(&dialog, &QDialog::finished, &dialog, [] {
        // While a modal dialog runs, every popup that is up is its own (a
        // completion list is a window of its own, not the dialog's child).
        // Each one closed leaves the stack; one that refuses to close ends it.
        while (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            if (QApplication::activePopupWidget() == popup) break;
        }
    });
}
