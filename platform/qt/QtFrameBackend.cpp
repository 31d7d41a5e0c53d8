// The frame backend on Qt: the window layer's requests to a frame (title,
// menu, accelerators, icon, style, size, paints, cursor, the screen reader)
// as calls on its Qt window and client widget.

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QShortcut>
#include <QVariant>
#include <algorithm>

#include "platform/qt/QtAccessible.h"
#include "platform/qt/QtFrame.h"
#include "platform/qt/QtKeys.h"
#include "platform/window/Wnd.h"

namespace qtbackend {

namespace {

// The items' keys are their shortcuts only while their menu is open, where
// the menu shows them (a screen reader reads each item's key from its
// property, platform/qt/QtAccessible.cpp). While it is closed
// the keys belong to the accelerators alone; otherwise, with the menu bar
// holding the keyboard focus (after Escape closed one of its menus), an
// item's shortcut would match as well as the accelerator, and Qt would take
// neither.
void ShowItemKeys(QMenu* menu, bool shown) {
    for (QAction* action : menu->actions()) {
        const QVariant keys = action->property(kKeysProperty);
        if (keys.isValid()) action->setShortcut(shown ? keys.value<QKeySequence>() : QKeySequence());
    }
}

class QtFrameBackend final : public FrameBackend {
public:
    explicit QtFrameBackend(CWnd* owner) : m_window(new FrameWindow(owner)) {}
    ~QtFrameBackend() override { Destroy(); }

    FrameWindow* Window() const { return m_window; }

    void SetTitle(const std::string& title) override {
        m_window->setWindowTitle(QString::fromStdString(title));
    }

    void SetMenu(std::span<const MenuTemplateItem> items) override {
        QMenuBar* bar = m_window->menuBar();
        bar->clear();
        QMenu* current = nullptr;
        for (const MenuTemplateItem& item : items) {
            switch (item.kind) {
                case MENU_POPUP: {
                    current = bar->addMenu(QString::fromUtf8(item.text));
                    QMenu* menu = current;
                    QObject::connect(menu, &QMenu::aboutToShow, m_window, [this, menu] {
                        m_window->UpdateMenu(menu);
                        ShowItemKeys(menu, true);
                        TellMenuFocusOnceUp(menu);
                    });
                    QObject::connect(menu, &QMenu::aboutToHide, m_window,
                                     [menu] { ShowItemKeys(menu, false); });
                    break;
                }
                case MENU_END:
                    current = nullptr;
                    break;
                case MENU_SEPARATOR:
                    if (current) current->addSeparator();
                    break;
                case MENU_ITEM: {
                    if (!current) break;
                    // The text before the tab is the item's (and its accessible
                    // name); the key after it is given as the item's shortcut
                    // while the menu is open (ShowItemKeys). The key itself is
                    // bound once, by the accelerator table. The properties are
                    // set before the item joins its menu, so that a screen
                    // reader asking for it then already gets the program's
                    // own accessible item (platform/qt/QtAccessible.cpp).
                    const QString full = QString::fromUtf8(item.text);
                    const qsizetype tab = full.indexOf(QLatin1Char('\t'));
                    auto* action = new QAction(tab < 0 ? full : full.left(tab), current);
                    if (tab >= 0) {
                        action->setShortcutContext(Qt::WidgetShortcut);
                        action->setProperty(kKeysProperty,
                                            QVariant::fromValue(QKeySequence::fromString(
                                                full.mid(tab + 1), QKeySequence::PortableText)));
                    }
                    const unsigned id = item.id;
                    action->setProperty(kCommandProperty, id);
                    current->addAction(action);
                    QObject::connect(action, &QAction::triggered, m_window,
                                     [this, id] { m_window->Command(id); });
                    break;
                }
            }
        }
        for (QAction* top : bar->actions())
            if (top->menu()) m_window->UpdateMenu(top->menu());
    }

    void SetAccelerators(std::span<const AccelEntry> table) override {
        for (const AccelEntry& entry : table) {
            const QKeySequence keys = KeyOf(entry);
            if (keys.isEmpty()) continue;
            auto* shortcut = new QShortcut(keys, m_window);
            shortcut->setContext(Qt::WindowShortcut);
            shortcut->setAutoRepeat(false);
            const unsigned id = entry.command;
            QObject::connect(shortcut, &QShortcut::activated, m_window,
                             [this, id] { m_window->Command(id); });
        }
    }

    void SetIcon(std::span<const IconImage> images) override {
        QIcon icon;
        for (const IconImage& image : images) {
            QPixmap pixmap;
            if (pixmap.loadFromData(image.png, static_cast<uint>(image.size), "PNG")) icon.addPixmap(pixmap);
        }
        m_window->setWindowIcon(icon);
    }

    void SetStyle(DWORD style, DWORD exStyle) override {
        (void)exStyle;
        Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
        if (style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
        m_window->setWindowFlags(flags);
        m_window->SetResizable((style & WS_THICKFRAME) != 0);
    }

    // The program's rectangles are in picture pixels: the client area is the
    // picture, whatever size it is shown at on the screen.
    RECT GetWindowRect() const override {
        const QPoint at = m_window->frameGeometry().topLeft();
        const QSize client = m_window->PictureSize();
        const int height = client.height() + m_window->MenuBarHeight(client.width());
        return RECT{at.x(), at.y(), at.x() + client.width(), at.y() + height};
    }

    RECT GetClientRect() const override {
        const QSize client = m_window->PictureSize();
        return RECT{0, 0, client.width(), client.height()};
    }

    void MoveWindow(int x, int y, int width, int height, bool repaint) override {
        const RECT window = GetWindowRect();
        const RECT client = GetClientRect();
        const int clientWidth = std::max(0, width - ((window.right - window.left) - client.right));
        const int clientHeight = std::max(0, height - ((window.bottom - window.top) - client.bottom));
        const QRect before = m_window->frameGeometry();
        m_window->SetPictureSize(QSize(clientWidth, clientHeight));
        QPoint at(x, y);
        if (m_window->isVisible()) {
            // Resized where it stands (a new game's board) and now past the
            // edge of its screen's available area: it keeps its centre where
            // it was, rather than growing from its corner.
            const QScreen* on = m_window->screen();
            const QRect grown(at, m_window->frameGeometry().size());
            if (at == before.topLeft() && on != nullptr && !on->availableGeometry().contains(grown)) {
                QRect centred = grown;
                centred.moveCenter(before.center());
                at = centred.topLeft();
            }
            // A window on the screen is kept wholly inside its available area.
            at = m_window->InsideAvailableArea(at);
        }
        if (at != m_window->frameGeometry().topLeft()) m_window->move(at);
        if (repaint) m_window->Client()->update();
    }

    CPoint ScreenToClient(CPoint point) const override {
        const QPointF local = m_window->Client()->mapFromGlobal(QPointF(point.x, point.y));
        const QPoint picture = m_window->Client()->ToPicture(local);
        return CPoint(picture.x(), picture.y());
    }

    CPoint ClientToScreen(CPoint point) const override {
        // A picture pixel's place as shown (scaled to the screen or not).
        const QPointF shown = m_window->Client()->Fit().ToShown(QRectF(point.x, point.y, 1, 1)).topLeft();
        const QPoint global = m_window->Client()->mapToGlobal(shown.toPoint());
        return CPoint(global.x(), global.y());
    }

    void SetAccessibleGrid(AccessibleGrid* grid) override { m_window->Client()->SetGrid(grid); }

    void NotifyAccessibility(unsigned changes) override { NotifyGridChanges(m_window->Client(), changes); }

    void Announce(const std::string& text) override { AnnounceText(m_window, QString::fromStdString(text)); }

    bool HasKeyboardFocus() const override { return m_window->Client()->hasFocus(); }

    void Invalidate(std::span<const RECT> area) override {
        m_window->Client()->AskUpdate(RegionOf(area), false);
    }
    void PaintNow(std::span<const RECT> area) override {
        m_window->Client()->AskUpdate(RegionOf(area), true);
    }

    void Present(const BitmapSurface& picture, std::span<const RECT> area) override {
        m_window->Client()->SetPicture(picture, area);
    }

    int PictureScale() const override { return m_window->Client()->WantedScale(); }

    void Show(int nCmdShow) override {
        (void)nCmdShow;
        m_window->show();
    }

    void Activate() override {
        m_window->raise();
        m_window->activateWindow();
    }

    bool IsVisible() const override { return m_window->isVisible(); }

    void SetCursor(CursorShape shape) override {
        switch (shape) {
            case CursorShape::No:
                m_window->Client()->setCursor(Qt::ForbiddenCursor);
                break;
            case CursorShape::Arrow:
            case CursorShape::None:
                m_window->Client()->setCursor(Qt::ArrowCursor);
                break;
        }
    }

    void Destroy() override {
        if (!m_window) return;
        FrameWindow* window = m_window;
        m_window = nullptr;
        window->Detach();
        window->Client()->SetGrid(nullptr);
        window->hide();
        // The window may be inside one of its own event handlers (the close
        // box): let Qt delete it once that has returned.
        window->deleteLater();
    }

private:
    FrameWindow* m_window;
};

}  // namespace

FrameWindow* FrameWindowOf(const CWnd* wnd) {
    if (wnd == nullptr || wnd->GetBackend() == nullptr) return nullptr;
    // A frame made by another toolkit (a test's) has no Qt window.
    auto* backend = dynamic_cast<QtFrameBackend*>(wnd->GetBackend());
    return backend != nullptr ? backend->Window() : nullptr;
}

std::unique_ptr<FrameBackend> MakeFrameBackend(CWnd* pOwner) {
    // Before the first window: a reader may ask for its interfaces as soon as it exists.
    InstallAccessibleFactory();
    return std::make_unique<QtFrameBackend>(pOwner);
}

}  // namespace qtbackend
