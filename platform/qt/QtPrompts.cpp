// The toolkit's prompts on Qt: message boxes, popup menus and file dialogs,
// each modal over the window it belongs to.

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSpacerItem>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/qt/QtAccessible.h"
#include "platform/qt/QtFrame.h"
#include "platform/qt/QtPopups.h"
#include "platform/qt/QtToolkit.h"
#include "platform/window/FileDialog.h"
#include "platform/window/Menu.h"
#include "platform/window/WinApp.h"
#include "platform/window/Wnd.h"

// The window a prompt belongs to: a modal dialog that is up (so that the
// prompt stands over it and the focus goes back to it), else the main window.
namespace {
QWidget* MainWidget() { return qtbackend::FrameWindowOf(AfxGetMainWnd()); }

QWidget* PromptParent() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return MainWidget();
}

// A message box of the program's, wide enough for its whole title in the
// window system's title bar beside the bar's icon and buttons, and centred
// on the window it belongs to (inside the available area of that window's
// screen). Its text is shown as it is: it may hold a name from outside (a
// file's, a folder's, the system's reason), which Qt would otherwise show as
// markup when it looks like some, headings and live links included.
class ProgramMessageBox final : public QMessageBox {
public:
    ProgramMessageBox(const QString& title, const QString& text, QWidget* parent)
        : QMessageBox(QMessageBox::NoIcon, title, QString(), QMessageBox::Ok, parent) {
        setTextFormat(Qt::PlainText);
        setText(text);
        // The title in the title bar's font, and some eight lines' height for
        // the bar's icon, its buttons and their gaps.
        const QFontMetrics bar(QApplication::font("QMdiSubWindowTitleBar"));
        const int room = bar.horizontalAdvance(title) + 8 * bar.height();
        if (auto* grid = qobject_cast<QGridLayout*>(layout()))
            grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                          grid->rowCount(), 0, 1, grid->columnCount());
    }

protected:
    void showEvent(QShowEvent* event) override {
        // Sizes the box to its contents, after Qt placed it for its old size.
        QMessageBox::showEvent(event);
        // A box shown at start comes up before the window manager has placed
        // the window it belongs to; so it follows that window while it is up.
        if (QWidget* over = Over()) over->installEventFilter(this);
        CentreOnWindow();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == Over() && isVisible() &&
            (event->type() == QEvent::Move || event->type() == QEvent::Resize))
            CentreOnWindow();
        return QMessageBox::eventFilter(watched, event);
    }

private:
    QWidget* Over() const { return parentWidget() != nullptr ? parentWidget()->window() : nullptr; }

    void CentreOnWindow() {
        QWidget* over = Over();
        if (over == nullptr || !over->isVisible()) return;
        // Its frame is not known before it is shown: the window manager
        // frames it as it framed the window it belongs to.
        const QSize frame = over->frameGeometry().size() - over->geometry().size();
        const QPoint inset = over->geometry().topLeft() - over->frameGeometry().topLeft();
        QRect placed(QPoint(0, 0), size() + frame);
        placed.moveCenter(over->frameGeometry().center());
        if (const QScreen* screen = over->screen()) {
            const QRect area = screen->availableGeometry();
            placed.moveLeft(
                std::max(area.left(), std::min(placed.left(), area.right() + 1 - placed.width())));
            placed.moveTop(std::max(area.top(), std::min(placed.top(), area.bottom() + 1 - placed.height())));
        }
        // move() places the frame as far as Qt knows it yet (nothing of it
        // before the box is first framed): the client area goes inside the
        // frame expected.
        const QPoint known = geometry().topLeft() - frameGeometry().topLeft();
        const QPoint at = placed.topLeft() + inset - known;
        if (at != pos()) move(at);
    }
};

// Makes the boxes a file dialog asks of its own (whether to replace a file,
// that a name names no file) show their text as it is: they hold the name
// typed or picked.
class PlainTextBoxes final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A child is polished as it is first shown, its text set by then.
        if (event->type() == QEvent::ChildPolished)
            if (auto* box = qobject_cast<QMessageBox*>(static_cast<QChildEvent*>(event)->child()))
                box->setTextFormat(Qt::PlainText);
        return QObject::eventFilter(watched, event);
    }
};

// The file chooser. Opening takes only a name that names a file (as it is,
// or with the default extension added): on any other name it says so and
// stays open, as a file chooser does; a folder's name goes into the folder.
class FileChooser final : public QFileDialog {
public:
    FileChooser(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                const QString& extension)
        : QFileDialog(parent, title, folder, filter), m_extension(extension) {}

    void accept() override {
        if (acceptMode() == AcceptOpen) {
            const QStringList files = selectedFiles();
            if (!files.isEmpty() && !NamesAFile(files.first())) {
                // The dialog's own words for it, in the user's language.
                const QString text = QFileDialog::tr(
                                         "%1\nFile not found.\nPlease verify the "
                                         "correct file name was given.")
                                         .arg(QFileInfo(files.first()).fileName());
                QMessageBox box(QMessageBox::Warning, windowTitle(), QString(), QMessageBox::Ok, this);
                box.setTextFormat(Qt::PlainText);
                box.setText(text);
                box.exec();
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    bool NamesAFile(const QString& name) const {
        if (QFileInfo::exists(name)) return true;
        return !m_extension.isEmpty() && QFileInfo::exists(name + "." + m_extension);
    }

    QString m_extension;
};

// A text for the reader, from the main window, wherever the focus is.
void Announce(const QString& text) {
    if (qtbackend::FrameWindow* frame = qtbackend::FrameWindowOf(AfxGetMainWnd()))
        qtbackend::AnnounceText(frame, text);
}

// The file chooser's parts a screen reader does not follow by itself (Qt's
// own dialog; a desktop's native one has none of them and is left as it is).
//  - Its file list: as the list takes the focus, Qt tells the reader of the
//    current file first and of the list after it, and Orca then speaks the
//    list alone ("Files tree"). Once the focus is in, the reader is told the
//    current file again, so the file under the focus is heard.
//  - The list of file types: a new entry picked with the keys is not spoken
//    (Qt tells it in a form the reader drops); it is announced.
//  - A folder entered from the file list or typed is announced.
//  - Down on the last file and Up on the first change nothing: the file is
//    said with that it is the end.
void MakeFileDialogHeard(QFileDialog& dialog) {
    if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
        QObject::connect(types, &QComboBox::currentTextChanged, types, [types](const QString& entry) {
            if (types->hasFocus()) Announce(entry);
        });
    // A folder entered by the keys from the file list (Return, Backspace) or
    // typed as the name. One picked from the folder list's popup is heard
    // already: the reader reads the list as the focus comes back to it.
    QComboBox* folders = dialog.findChild<QComboBox*>(QStringLiteral("lookInCombo"));
    QObject::connect(&dialog, &QFileDialog::directoryEntered, &dialog,
                     [&dialog, folders](const QString& folder) {
                         const QWidget* focus = QApplication::focusWidget();
                         if (focus != nullptr && focus != folders && focus->window() == &dialog)
                             Announce(folder);
                     });

    struct FileListFilter final : QObject {
        explicit FileListFilter(QAbstractItemView* view) : QObject(view), m_view(view) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::FocusIn) {
                // After Qt's own news of the focus, the list's included.
                QPointer<QAbstractItemView> view(m_view);
                QTimer::singleShot(0, m_view, [view] {
                    if (view && view->hasFocus()) TellCurrent(view);
                });
            } else if (e->type() == QEvent::KeyPress) {
                const auto* key = static_cast<QKeyEvent*>(e);
                const QModelIndex current = m_view->currentIndex();
                if (key->modifiers() != Qt::NoModifier || !current.isValid()) return false;
                const int rows = m_view->model()->rowCount(current.parent());
                const bool first = key->key() == Qt::Key_Up && current.row() == 0;
                const bool last = key->key() == Qt::Key_Down && current.row() == rows - 1;
                if (first || last)
                    Announce(current.siblingAtColumn(0).data().toString() +
                             (last ? QStringLiteral(", last entry") : QStringLiteral(", first entry")));
            }
            return false;
        }
        // The reader is told that the current file has the focus, as Qt
        // tells it when the current file changes.
        static void TellCurrent(QAbstractItemView* view) {
            const QModelIndex current = view->currentIndex();
            QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
            if (!current.isValid() || list == nullptr || list->tableInterface() == nullptr) return;
            QAccessibleInterface* cell = list->tableInterface()->cellAt(current.row(), current.column());
            const int child = cell != nullptr ? list->indexOfChild(cell) : -1;
            if (child < 0) return;
            QAccessibleEvent event(view, QAccessible::Focus);
            event.setChild(child);
            QAccessible::updateAccessibility(&event);
        }
        QAbstractItemView* m_view;
    };
    for (const char* name : {"treeView", "listView"})
        if (auto* view = dialog.findChild<QAbstractItemView*>(QString::fromLatin1(name)))
            view->installEventFilter(new FileListFilter(view));
}
}  // namespace

int QtToolkit::ShowMessageBox(const std::string& title, const std::string& text, UINT type) {
    (void)type;  // every box of the program has one OK button
    ProgramMessageBox box(QString::fromStdString(title), QString::fromStdString(text), PromptParent());
    ClosePopupsWhenFinished(box);
    box.exec();
    return IDOK;
}

UINT QtToolkit::TrackPopupMenu(const std::vector<MenuItemState>& items, CPoint screenPoint,
                               const std::string& readerName) {
    QMenu menu(MainWidget());
    if (!readerName.empty()) menu.setAccessibleName(QString::fromStdString(readerName));
    QAction* current = nullptr;
    for (const MenuItemState& item : items) {
        if (item.separator) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromStdString(item.text));
        action->setData(item.id);
        action->setEnabled(item.enabled);
        if (item.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        if (item.current && item.enabled) current = action;
    }
    // Once the menu is up: the current item highlighted, as an arrow key
    // would (the menu stays where it was asked for), and the menu's name
    // announced: a reader speaks the item that has the focus, not the name
    // of the menu around it.
    const QString name = QString::fromStdString(readerName);
    QPointer<qtbackend::FrameWindow> frame = qtbackend::FrameWindowOf(AfxGetMainWnd());
    QTimer::singleShot(0, &menu, [&menu, current, name, frame] {
        if (current) menu.setActiveAction(current);
        if (frame && !name.isEmpty()) qtbackend::AnnounceText(frame, name);
    });
    const qtbackend::QuietFrameActivation quiet;
    QAction* picked = menu.exec(QPoint(screenPoint.x, screenPoint.y));
    return picked != nullptr ? picked->data().toUInt() : 0;
}

// The file chooser. Saving adds the default extension to a name typed
// without one. Opening takes a name as it is when that file exists (so a file
// without a dot, listed under "All Files", can be opened) and adds the
// extension only when it does not; a name that names no file at all is not
// taken (FileChooser).
bool QtToolkit::ShowFileDialog(const FileDialogRequest& request, std::string& path) {
    const QString extension = QString::fromStdString(request.defaultExtension);
    FileChooser dialog(PromptParent(), request.open ? QObject::tr("Open") : QObject::tr("Save As"),
                       QString::fromStdString(request.folder),
                       QString::fromStdString(ConvertFileFilter(request.filter)), extension);
    PlainTextBoxes plainBoxes;
    dialog.installEventFilter(&plainBoxes);
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!request.open && !extension.isEmpty()) dialog.setDefaultSuffix(extension);
    if (!(request.flags & OFN_OVERWRITEPROMPT)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.fileName.empty()) dialog.selectFile(QString::fromStdString(request.fileName));
    MakeFileDialogHeard(dialog);
    ClosePopupsWhenFinished(dialog);
    if (dialog.exec() != QDialog::Accepted) return false;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return false;
    QString chosen = files.first();
    if (request.open && !extension.isEmpty() && !QFileInfo::exists(chosen) &&
        QFileInfo::exists(chosen + "." + extension))
        chosen += "." + extension;
    path = chosen.toStdString();
    return true;
}
