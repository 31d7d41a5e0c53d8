// The board as an accessible table, its cells, the announcements, and the
// window's menus and their items.

#include "platform/qt/QtAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <map>

#include "platform/qt/QtFrame.h"
#include "platform/window/AccessibleGrid.h"

namespace qtbackend {

namespace {

class BoardTable;

// A rectangle of picture pixels where it is shown on the screen (the
// picture may be scaled to fit it).
QRect ToGlobal(const ClientWidget* client, const RECT& r) {
    const QRectF shown = client->Fit().ToShown(QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top));
    return QRect(client->mapToGlobal(shown.topLeft().toPoint()), shown.size().toSize());
}

// One cell of the grid; rows and columns count from 0, as Qt's tables do.
class BoardCellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    BoardCellAccessible(BoardTable* table, int row, int column);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

    // What the reader was last told of the cell.
    QString m_toldName;
    bool m_toldSelected = false;

private:
    BoardTable* m_table;
    int m_row;
    int m_column;
};

// The client widget: a table of the grid's cells.
class BoardTable final : public QAccessibleWidget {
public:
    explicit BoardTable(ClientWidget* client) : QAccessibleWidget(client, QAccessible::Table) {}
    ~BoardTable() override { ForgetCells(); }

    ClientWidget* Client() const { return static_cast<ClientWidget*>(widget()); }
    AccessibleGrid* Grid() const { return Client()->Grid(); }

    // The cells made so far go; the grid's cells are new (a new size).
    void ForgetCells() {
        std::map<int, QAccessible::Id> ids;
        ids.swap(m_ids);
        m_cells.clear();
        for (const auto& [index, id] : ids) QAccessible::deleteAccessibleInterface(id);
    }
    const std::map<int, BoardCellAccessible*>& Cells() const { return m_cells; }
    BoardCellAccessible* Cell(int row, int column) const {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
        const int index = row * columnCount() + column;
        auto found = m_cells.find(index);
        if (found != m_cells.end()) return found->second;
        auto* cell = new BoardCellAccessible(const_cast<BoardTable*>(this), row, column);
        m_ids[index] = QAccessible::registerAccessibleInterface(cell);
        m_cells[index] = cell;
        return cell;
    }

    // --- QAccessibleInterface ----------------------------------------------------------------
    int childCount() const override { return rowCount() * columnCount(); }
    QAccessibleInterface* child(int index) const override {
        const int columns = columnCount();
        if (columns == 0 || index < 0 || index >= childCount()) return nullptr;
        return Cell(index / columns, index % columns);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (const auto& [index, cell] : m_cells)
            if (cell == child) return index;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint local = Client()->ToPicture(Client()->mapFromGlobal(QPointF(x, y)));
        AccessibleGrid* grid = Grid();
        if (!grid) return nullptr;
        for (int row = 0; row < rowCount(); ++row)
            for (int column = 0; column < columnCount(); ++column) {
                const RECT r = grid->GridCellRect(column + 1, row + 1);
                if (local.x() >= r.left && local.x() < r.right && local.y() >= r.top && local.y() < r.bottom)
                    return Cell(row, column);
            }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        AccessibleGrid* grid = Grid();
        if (!grid) return nullptr;
        const CPoint focus = grid->GridFocusCell();
        return focus.x > 0 && focus.y > 0 ? Cell(focus.y - 1, focus.x - 1) : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && Grid()) return QString::fromStdString(Grid()->GridName());
        // Its size, which a table would have told.
        if (t == QAccessible::Description && Grid())
            return QStringLiteral("%1 columns, %2 rows").arg(columnCount()).arg(rowCount());
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The board keeps the table role, but a reader is not handed the
        // table interface: with it, a reader that reads a whole row whenever
        // the row changes (Orca's default for tables of an application)
        // would read every cell of the new row on Up and Down. Each cell
        // still knows its row and column, and says them in its name.
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* cellAt(int row, int column) const { return Cell(row, column); }
    int columnCount() const { return Grid() ? std::max(0, Grid()->GridColumns()) : 0; }
    int rowCount() const { return Grid() ? std::max(0, Grid()->GridRows()) : 0; }

private:
    mutable std::map<int, QAccessible::Id> m_ids;
    mutable std::map<int, BoardCellAccessible*> m_cells;
};

BoardCellAccessible::BoardCellAccessible(BoardTable* table, int row, int column)
    : m_table(table), m_row(row), m_column(column) {
    m_toldName = text(QAccessible::Name);
    m_toldSelected = isSelected();
}

bool BoardCellAccessible::isValid() const {
    return m_table->isValid() && m_row < m_table->rowCount() && m_column < m_table->columnCount();
}

QWindow* BoardCellAccessible::window() const { return m_table->window(); }

QAccessibleInterface* BoardCellAccessible::parent() const { return m_table; }

QAccessibleInterface* BoardCellAccessible::table() const { return m_table; }

QString BoardCellAccessible::text(QAccessible::Text t) const {
    AccessibleGrid* grid = m_table->Grid();
    if (t != QAccessible::Name || !grid) return QString();
    return QString::fromStdString(grid->GridCellName(m_column + 1, m_row + 1));
}

QRect BoardCellAccessible::rect() const {
    AccessibleGrid* grid = m_table->Grid();
    if (!grid) return QRect();
    return ToGlobal(m_table->Client(), grid->GridCellRect(m_column + 1, m_row + 1));
}

bool BoardCellAccessible::isSelected() const {
    AccessibleGrid* grid = m_table->Grid();
    return grid && grid->IsGridCellSelected(m_column + 1, m_row + 1);
}

QAccessible::State BoardCellAccessible::state() const {
    QAccessible::State s;
    s.selectable = true;
    s.focusable = true;
    s.selected = isSelected();
    AccessibleGrid* grid = m_table->Grid();
    if (grid) {
        const CPoint focus = grid->GridFocusCell();
        s.focused = focus.x == m_column + 1 && focus.y == m_row + 1 && m_table->Client()->hasFocus();
    }
    return s;
}

// The window's status bar for a screen reader: its name is the last text
// announced. Its one child, a notification of the same text, is shown with
// each announcement: a reader speaks a notification that is shown wherever
// the focus is, and one inside a status bar without naming its role.
class AnnouncementBar final : public QAccessibleInterface {
public:
    explicit AnnouncementBar(FrameWindow* window) : m_window(window) {}
    bool isValid() const override { return !m_window.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_window ? m_window->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_window); }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::accessibleInterface(m_notification) : nullptr;
    }
    int childCount() const override { return 1; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child == QAccessible::accessibleInterface(m_notification) ? 0 : -1;
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && m_window ? m_window->Announcement() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!m_window) return QRect();
        const QWidget* client = m_window->Client();
        return QRect(client->mapToGlobal(QPoint(0, 0)), client->size());
    }
    QAccessible::Role role() const override { return QAccessible::StatusBar; }
    QAccessible::State state() const override { return QAccessible::State(); }

    QAccessibleInterface* Notification() const { return QAccessible::accessibleInterface(m_notification); }
    void SetNotification(QAccessible::Id id) { m_notification = id; }

private:
    QPointer<FrameWindow> m_window;
    QAccessible::Id m_notification = 0;
};

// The notification inside the status bar: the same text, the same place.
class AnnouncementNotification final : public QAccessibleInterface {
public:
    AnnouncementNotification(FrameWindow* window, QAccessible::Id bar) : m_window(window), m_bar(bar) {}
    bool isValid() const override { return !m_window.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_window ? m_window->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::accessibleInterface(m_bar); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && m_window ? m_window->Announcement() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        QAccessibleInterface* bar = parent();
        return bar ? bar->rect() : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return QAccessible::State(); }

private:
    QPointer<FrameWindow> m_window;
    QAccessible::Id m_bar;
};

// The frame window, with the announcement status bar as its last child.
class FrameAccessible final : public QAccessibleWidget {
public:
    explicit FrameAccessible(FrameWindow* window) : QAccessibleWidget(window, QAccessible::Window) {
        auto* bar = new AnnouncementBar(window);
        m_bar = QAccessible::registerAccessibleInterface(bar);
        m_notification =
            QAccessible::registerAccessibleInterface(new AnnouncementNotification(window, m_bar));
        bar->SetNotification(m_notification);
    }
    ~FrameAccessible() override {
        QAccessible::deleteAccessibleInterface(m_notification);
        QAccessible::deleteAccessibleInterface(m_bar);
    }

    QAccessibleInterface* AnnouncementObject() const { return QAccessible::accessibleInterface(m_bar); }
    QAccessibleInterface* NotificationObject() const {
        return QAccessible::accessibleInterface(m_notification);
    }

    int childCount() const override { return QAccessibleWidget::childCount() + 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == QAccessibleWidget::childCount()) return AnnouncementObject();
        return QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == AnnouncementObject()) return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    QAccessible::Id m_bar;
    QAccessible::Id m_notification;
};

// The letter a menu text marks with '&' ("&&" is an ampersand), or nothing.
QString MnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] != QLatin1Char('&')) return QString(text[i + 1]);
        ++i;
    }
    return QString();
}

// A menu text as it reads, without its marks.
QString WithoutMarks(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && ++i == text.size()) break;
        plain += text[i];
    }
    return plain;
}

// Whether the menu is one of a frame window's menu bar, whose items are the
// program's own (QtFrameBackend.cpp). A text field's menu stays Qt's, and so
// does the menu bar's overflow menu, which holds the bar's own items of the
// menus that do not fit on the bar.
bool IsFrameMenu(const QMenu* menu) {
    const auto* bar = qobject_cast<const QMenuBar*>(menu->parentWidget());
    return bar && bar->actions().contains(menu->menuAction()) &&
           dynamic_cast<const FrameWindow*>(bar->window()) != nullptr;
}

// An item of one of the window's menus, for a screen reader. It tells what
// Qt's own menu item tells (name, place, focus, enabled, checked), and
// besides:
// - its key, always, where the item's shortcut is set only while its menu
//   is open (QtFrameBackend.cpp), and as the key binding of its action in
//   the form "mnemonic;path;key", the third part being the one a reader
//   speaks after the name (Orca reads only that part as the shortcut);
// - a check item as one while it is unchecked too: the action itself is
//   checkable only while checked, because the style draws an empty box
//   beside a checkable item that is not checked. Such an item has the check
//   box role: Qt 6.4's AT-SPI bridge passes no checkable state on and has
//   no check menu item role, so that a menu item reads "checked" when
//   checked and nothing when not, where a check box reads "not checked".
//   Qt's own menu counts only items of the menu item role among its
//   children: the frame's menus are the program's own as well (MenuAccessible).
class MenuItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuItemAccessible(QMenu* menu, QAction* action) : m_menu(menu), m_action(action) {}

    bool isValid() const override { return m_menu && m_action; }
    QObject* object() const override { return m_action; }
    QWindow* window() const override { return m_menu ? m_menu->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_menu); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (!isValid() || m_action->isSeparator()) return QString();
        if (t == QAccessible::Name) return WithoutMarks(m_action->text());
        if (t == QAccessible::Accelerator) return KeyText();
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return QRect();
        return m_menu->actionGeometry(m_action).translated(m_menu->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override {
        if (!isValid()) return QAccessible::MenuItem;
        if (m_action->isSeparator()) return QAccessible::Separator;
        return IsCheckItem() ? QAccessible::CheckBox : QAccessible::MenuItem;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.invisible = !m_menu->isVisible() || !m_action->isVisible();
        s.focused = m_menu->activeAction() == m_action;
        s.hotTracked = m_menu->style()->styleHint(QStyle::SH_Menu_MouseTracking, nullptr, m_menu) != 0;
        s.disabled = m_action->isSeparator() || !m_action->isEnabled();
        s.checkable = IsCheckItem();
        s.checked = m_action->isChecked();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // --- QAccessibleActionInterface ----------------------------------------------------------
    QStringList actionNames() const override {
        if (!isValid() || m_action->isSeparator()) return {};
        return {pressAction()};
    }
    void doAction(const QString& name) override {
        if (name == pressAction() && isValid() && !m_action->isSeparator() && m_action->isEnabled())
            m_action->trigger();
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        if (name != pressAction() || !isValid() || m_action->isSeparator()) return {};
        // The path: the menu's mark with Alt, then the item's.
        const QString mnemonic = MnemonicOf(m_action->text());
        const QString menuMnemonic = MnemonicOf(m_menu->title());
        QString path;
        if (!mnemonic.isEmpty() && !menuMnemonic.isEmpty())
            path = QKeySequence(QStringLiteral("Alt+") + menuMnemonic).toString(QKeySequence::NativeText) +
                   QLatin1Char(':') + mnemonic;
        return {mnemonic, path, KeyText()};
    }

private:
    bool IsCheckItem() const {
        return m_action->isCheckable() || m_action->property(kCheckItemProperty).toBool();
    }
    QString KeyText() const {
        const QVariant keys = m_action->property(kKeysProperty);
        return keys.isValid() ? keys.value<QKeySequence>().toString(QKeySequence::NativeText) : QString();
    }

    QPointer<QMenu> m_menu;
    QPointer<QAction> m_action;
};

// A menu of a frame window's menu bar: what Qt's own menu tells (its items
// as children in the order of its actions, separators too, so that the
// toolkit's focus news of "the menu's child N" names the highlighted item),
// with the program's items, whatever their role.
class MenuAccessible final : public QAccessibleWidget {
public:
    explicit MenuAccessible(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

    QMenu* Menu() const { return static_cast<QMenu*>(object()); }

    int childCount() const override { return static_cast<int>(Menu()->actions().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QAction*> actions = Menu()->actions();
        if (index < 0 || index >= actions.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(actions[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        auto* action = qobject_cast<QAction*>(child->object());
        return action ? static_cast<int>(Menu()->actions().indexOf(action)) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAction* action = Menu()->actionAt(Menu()->mapFromGlobal(QPoint(x, y)));
        if (!action || action->isSeparator()) return nullptr;
        return QAccessible::queryAccessibleInterface(action);
    }
    // The menu bar's item that opens this menu.
    QAccessibleInterface* parent() const override {
        if (auto* bar = qobject_cast<QMenuBar*>(Menu()->parentWidget())) {
            const qsizetype index = bar->actions().indexOf(Menu()->menuAction());
            QAccessibleInterface* barReader = QAccessible::queryAccessibleInterface(bar);
            if (index >= 0 && barReader) {
                if (QAccessibleInterface* item = barReader->child(static_cast<int>(index))) return item;
            }
        }
        return QAccessibleWidget::parent();
    }
    QString text(QAccessible::Text t) const override {
        const QString text = QAccessibleWidget::text(t);
        if (text.isEmpty() && t == QAccessible::Name) return Menu()->windowTitle();
        return text;
    }
};

QAccessibleInterface* MakeAccessible(const QString& className, QObject* object) {
    (void)className;
    // The items of the frames' menus, separators too; an item of another
    // menu (a text field's, the cell menu) stays Qt's, as does the menu
    // bar's item that opens a menu (associated with its menu too, though
    // not one of its actions).
    if (auto* action = qobject_cast<QAction*>(object)) {
        for (QObject* owner : action->associatedObjects()) {
            auto* menu = qobject_cast<QMenu*>(owner);
            if (menu && IsFrameMenu(menu) && menu->actions().contains(action))
                return new MenuItemAccessible(menu, action);
        }
        return nullptr;
    }
    if (auto* menu = qobject_cast<QMenu*>(object))
        return IsFrameMenu(menu) ? new MenuAccessible(menu) : nullptr;
    if (auto* client = dynamic_cast<ClientWidget*>(object)) return new BoardTable(client);
    if (auto* window = dynamic_cast<FrameWindow*>(object)) return new FrameAccessible(window);
    return nullptr;
}

}  // namespace

void InstallAccessibleFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(&MakeAccessible);
        return true;
    }();
    (void)installed;
}

namespace {

// Tells a reader that the focus cell (or, with none, the board) has the focus.
void TellFocus(ClientWidget* client) {
    AccessibleGrid* grid = client->Grid();
    auto* table = dynamic_cast<BoardTable*>(QAccessible::queryAccessibleInterface(client));
    if (!grid || !table) return;
    const CPoint focus = grid->GridFocusCell();
    QAccessibleInterface* target =
        focus.x > 0 && focus.y > 0 ? table->cellAt(focus.y - 1, focus.x - 1) : table;
    if (target) {
        QAccessibleEvent event(target, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace

void NotifyGridChanges(ClientWidget* client, unsigned changes) {
    AccessibleGrid* grid = client->Grid();
    auto* table = dynamic_cast<BoardTable*>(QAccessible::queryAccessibleInterface(client));
    if (!grid || !table) return;
    if (changes & ACC_GRID_SIZE) {
        table->ForgetCells();
        QAccessibleTableModelChangeEvent reset(client, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&reset);
    } else if (changes & ACC_CELLS) {
        // Only the cells a reader has asked for can have been told anything.
        for (const auto& [index, cell] : table->Cells()) {
            const QString name = cell->text(QAccessible::Name);
            if (name != cell->m_toldName) {
                cell->m_toldName = name;
                QAccessibleEvent event(cell, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&event);
            }
            const bool selected = cell->isSelected();
            if (selected != cell->m_toldSelected) {
                cell->m_toldSelected = selected;
                QAccessible::State changed;
                changed.selected = true;
                QAccessibleStateChangeEvent event(cell, changed);
                QAccessible::updateAccessibility(&event);
            }
        }
    }
    if (changes & ACC_DESCRIPTION) {
        const QString description = QString::fromStdString(grid->WindowDescription());
        FrameWindow* window = client->Frame();
        if (window->accessibleDescription() != description) window->setAccessibleDescription(description);
    }
    if ((changes & ACC_FOCUS) && client->hasFocus()) TellFocus(client);
    // The toolkit tells of the client widget's own focus after its focus-in
    // handler has run: the focus cell is told after it, from the event loop.
    if (changes & ACC_FOCUS_RETURNED) {
        QPointer<ClientWidget> later(client);
        QMetaObject::invokeMethod(
            client,
            [later] {
                if (later && later->hasFocus()) TellFocus(later);
            },
            Qt::QueuedConnection);
    }
}

void TellMenuFocusOnceUp(QMenu* menu) {
    QPointer<QMenu> later(menu);
    QMetaObject::invokeMethod(
        menu,
        [later] {
            if (!later || !later->isVisible()) return;
            const int index = static_cast<int>(later->actions().indexOf(later->activeAction()));
            if (index < 0) return;
            QAccessibleEvent event(later.data(), QAccessible::Focus);
            event.setChild(index);
            QAccessible::updateAccessibility(&event);
        },
        Qt::QueuedConnection);
}

void AnnounceText(FrameWindow* window, const QString& text) {
    window->SetAnnouncement(text);
    auto* frame = dynamic_cast<FrameAccessible*>(QAccessible::queryAccessibleInterface(window));
    if (!frame) return;
    if (QAccessibleInterface* bar = frame->AnnouncementObject()) {
        QAccessibleEvent event(bar, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    // An empty text clears the status bar and says nothing.
    if (text.isEmpty()) return;
    if (QAccessibleInterface* notification = frame->NotificationObject()) {
        QAccessibleEvent event(notification, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&event);
    }
}

namespace {

// The handler that was in place before the quiet one (a test's, or none).
QAccessible::UpdateHandler g_beforeQuiet = nullptr;

void QuietHandler(QAccessibleEvent* event) {
    if (event->type() == QAccessible::StateChanged &&
        static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().active &&
        dynamic_cast<FrameWindow*>(event->object()) != nullptr)
        return;
    if (g_beforeQuiet != nullptr) {
        g_beforeQuiet(event);
        return;
    }
    // To the platform's bridge, as without a handler.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&QuietHandler);
}

}  // namespace

QuietFrameActivation::QuietFrameActivation() {
    g_beforeQuiet = QAccessible::installUpdateHandler(&QuietHandler);
}

QuietFrameActivation::~QuietFrameActivation() {
    QAccessible::installUpdateHandler(g_beforeQuiet);
    g_beforeQuiet = nullptr;
}

}  // namespace qtbackend
