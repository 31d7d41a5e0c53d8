#pragma once
// Popups left open when a modal dialog or box finishes.

class QDialog;

// Makes the dialog close, as it finishes, any popup left open over it (a
// file name's completion list is still up when Return accepts the name).
// Qt ignores the window system's activation of the window below while a
// popup is up: without this, the main window has the keyboard again but is
// never made the active window, and a screen reader hears nothing more.
void ClosePopupsWhenFinished(QDialog& dialog);
