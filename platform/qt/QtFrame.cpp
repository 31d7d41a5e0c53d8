// Frame windows on Qt: QMainWindow with a fixed-size client widget.

#include "platform/qt/QtFrame.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QShortcut>
#include <QStyle>
#include <vector>

#include "platform/draw/BitmapSurface.h"
#include "platform/qt/ImageConvert.h"
#include "platform/window/Commands.h"
#include "platform/window/Wnd.h"

namespace qtbackend {

namespace {

QKeySequence KeyOf(const AccelEntry& entry) {
    int key = 0;
    if (entry.key >= 'A' && entry.key <= 'Z')
        key = Qt::Key_A + (entry.key - 'A');
    else if (entry.key >= '0' && entry.key <= '9')
        key = Qt::Key_0 + (entry.key - '0');
    else if (entry.key >= VK_F1 && entry.key < VK_F1 + 24)
        key = Qt::Key_F1 + (entry.key - VK_F1);
    else if (entry.key == VK_BACK)
        key = Qt::Key_Backspace;
    else if (entry.key == VK_INSERT)
        key = Qt::Key_Insert;
    else if (entry.key == VK_DELETE)
        key = Qt::Key_Delete;
    else
        return {};
    int modifiers = 0;
    if (entry.flags & FSHIFT) modifiers |= Qt::SHIFT;
    if (entry.flags & FCONTROL) modifiers |= Qt::CTRL;
    if (entry.flags & FALT) modifiers |= Qt::ALT;
    return QKeySequence(key | modifiers);
}

constexpr const char* kCommandProperty = "kelpwickCommand";

QRect RectOf(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

QRegion RegionOf(std::span<const RECT> area) {
    QRegion region;
    for (const RECT& r : area) region += RectOf(r);
    return region;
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
                    QObject::connect(menu, &QMenu::aboutToShow, m_window,
                                     [this, menu] { m_window->UpdateMenu(menu); });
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
                    // The text after the tab is shown as the shortcut text; the
                    // key itself is bound once, by the accelerator table.
                    QAction* action = current->addAction(QString::fromUtf8(item.text));
                    const unsigned id = item.id;
                    action->setProperty(kCommandProperty, id);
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
        m_resizable = (style & WS_THICKFRAME) != 0;
    }

    int MenuBarHeight(int width) const {
        QMenuBar* bar = m_window->menuBar();
        const int forWidth = bar->heightForWidth(width);
        return forWidth > 0 ? forWidth : bar->sizeHint().height();
    }

    RECT GetWindowRect() const override {
        const QPoint at = m_window->frameGeometry().topLeft();
        const QSize client = m_window->Client()->size();
        const int height = client.height() + MenuBarHeight(client.width());
        return RECT{at.x(), at.y(), at.x() + client.width(), at.y() + height};
    }

    RECT GetClientRect() const override {
        const QSize client = m_window->Client()->size();
        return RECT{0, 0, client.width(), client.height()};
    }

    void MoveWindow(int x, int y, int width, int height, bool repaint) override {
        const RECT window = GetWindowRect();
        const RECT client = GetClientRect();
        const int clientWidth = std::max(0, width - ((window.right - window.left) - client.right));
        const int clientHeight = std::max(0, height - ((window.bottom - window.top) - client.bottom));
        m_window->Client()->setFixedSize(clientWidth, clientHeight);
        const QSize total(clientWidth, clientHeight + MenuBarHeight(clientWidth));
        if (m_resizable) {
            m_window->resize(total);
        } else {
            m_window->setFixedSize(total);
        }
        if (QPoint(x, y) != m_window->frameGeometry().topLeft()) m_window->move(x, y);
        if (repaint) m_window->Client()->update();
    }

    CPoint ScreenToClient(CPoint point) const override {
        const QPoint local = m_window->Client()->mapFromGlobal(QPoint(point.x, point.y));
        return CPoint(local.x(), local.y());
    }

    void Invalidate(std::span<const RECT> area) override {
        m_window->Client()->AskUpdate(RegionOf(area), false);
    }
    void PaintNow(std::span<const RECT> area) override {
        m_window->Client()->AskUpdate(RegionOf(area), true);
    }

    void Present(const BitmapSurface& picture, std::span<const RECT> area) override {
        m_window->Client()->SetPicture(picture, area);
    }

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
        window->hide();
        // The window may be inside one of its own event handlers (the close
        // box): let Qt delete it once that has returned.
        window->deleteLater();
    }

private:
    FrameWindow* m_window;
    bool m_resizable = false;
};

}  // namespace

// --- FrameWindow --------------------------------------------------------------------------------

FrameWindow::FrameWindow(CWnd* owner) : m_owner(owner), m_client(new ClientWidget(this)) {
    setCentralWidget(m_client);
    // Only the program sizes the window.
    setContextMenuPolicy(Qt::NoContextMenu);
    menuBar()->setContextMenuPolicy(Qt::PreventContextMenu);
}

void FrameWindow::UpdateMenu(QMenu* menu) {
    if (!m_owner) return;
    for (QAction* action : menu->actions()) {
        const QVariant id = action->property(kCommandProperty);
        if (!id.isValid()) continue;
        CCmdUI state(id.toUInt());
        m_owner->UpdateCommandState(state);
        action->setEnabled(state.m_bEnabled);
        // Only a checked item is checkable: the style draws an empty box for
        // a checkable item that is not checked, which the other items lack.
        action->setCheckable(state.m_nCheck != 0);
        action->setChecked(state.m_nCheck != 0);
    }
}

void FrameWindow::Command(unsigned id) {
    if (!m_owner) return;
    MessageArgs args;
    args.message = WM_COMMAND;
    args.id = id;
    args.code = CN_COMMAND;
    m_owner->SendMessage(args);
}

void FrameWindow::closeEvent(QCloseEvent* event) {
    // The close box takes the same path as Exit: WM_CLOSE to the frame, whose
    // handler destroys the window.
    event->ignore();
    if (m_owner) m_owner->SendMessage(WM_CLOSE);
}

// --- ClientWidget -------------------------------------------------------------------------------

ClientWidget::ClientWidget(FrameWindow* frame) : QWidget(frame), m_frame(frame) {
    setMouseTracking(true);
    // The paint covers the whole client area: no background erase.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

void ClientWidget::AskUpdate(const QRegion& area, bool now) {
    m_asked += area;
    if (now)
        repaint(ToWidget(area));
    else
        update(ToWidget(area));
}

void ClientWidget::SetPicture(const BitmapSurface& picture, std::span<const RECT> area) {
    bool whole = false;
    if (!CopySurfaceAreaToImage(&picture, m_picture, area, &whole)) {
        m_picture = QImage();
        return;
    }
    const QRegion copied = whole ? QRegion(m_picture.rect()) : RegionOf(area) & m_picture.rect();
    for (const QRect& r : copied) m_pixelsCopied += static_cast<long long>(r.width()) * r.height();
    m_presented += copied;
}

void ClientWidget::paintEvent(QPaintEvent* event) {
    ++m_paintCount;
    // What was asked for is painted as asked. Anything else the window
    // system wants painted (the window shown, uncovered, resized or
    // rescaled) makes it a paint of the whole picture.
    const QRegion exposed = ToPicture(event->region());
    const QRegion painted = (exposed - m_asked).isEmpty() ? exposed : ToPicture(QRegion(rect()));
    m_lastAsked = m_asked;
    m_lastPainted = painted;
    m_asked = QRegion();
    m_presented = QRegion();
    if (CWnd* owner = m_frame->Owner()) {
        std::vector<RECT> area;
        for (const QRect& r : painted)
            area.push_back(RECT{r.left(), r.top(), r.x() + r.width(), r.y() + r.height()});
        MessageArgs args;
        args.message = WM_PAINT;
        args.updateArea = area;
        owner->SendMessage(args);
    }
    QPainter painter(this);
    // Whole-pixel scaling on dense screens: nearest pixel, no smoothing.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (m_picture.isNull() || m_picture.size() != size()) painter.fillRect(rect(), Qt::black);
    if (m_picture.isNull()) return;
    // Only the exposed rectangles of the picture reach the window.
    for (const QRect& r : event->region()) {
        const QRect from = ToPicture(QRegion(r)).boundingRect();
        painter.drawImage(r, m_picture, from);
    }
    // A part of the picture brought up to date that this paint could not
    // show is shown by the next one.
    const QRegion unshown = m_presented - exposed;
    if (!unshown.isEmpty()) AskUpdate(unshown, false);
}

void ClientWidget::SendMouse(unsigned message, QMouseEvent* event) {
    CWnd* owner = m_frame->Owner();
    if (!owner) return;
    MessageArgs args;
    args.message = message;
    const QPoint p = event->position().toPoint();
    args.point = CPoint(p.x(), p.y());
    owner->SendMessage(args);
}

void ClientWidget::mousePressEvent(QMouseEvent* event) {
    // The right button arrives as a context-menu request.
    if (event->button() == Qt::LeftButton) SendMouse(WM_LBUTTONDOWN, event);
}

void ClientWidget::mouseMoveEvent(QMouseEvent* event) { SendMouse(WM_MOUSEMOVE, event); }

void ClientWidget::contextMenuEvent(QContextMenuEvent* event) {
    CWnd* owner = m_frame->Owner();
    if (!owner) return;
    MessageArgs args;
    args.message = WM_CONTEXTMENU;
    args.pWnd = owner;
    // A menu asked for from the keyboard carries no point: (-1, -1).
    if (event->reason() == QContextMenuEvent::Keyboard) {
        args.point = CPoint(-1, -1);
    } else {
        const QPoint g = event->globalPos();
        args.point = CPoint(g.x(), g.y());
    }
    owner->SendMessage(args);
}

void ClientWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (CWnd* owner = m_frame->Owner()) owner->SendMessage(WM_SETFOCUS);
}

FrameWindow* FrameWindowOf(const CWnd* wnd) {
    if (wnd == nullptr || wnd->GetBackend() == nullptr) return nullptr;
    // A frame made by another toolkit (a test's) has no Qt window.
    auto* backend = dynamic_cast<QtFrameBackend*>(wnd->GetBackend());
    return backend != nullptr ? backend->Window() : nullptr;
}

std::unique_ptr<FrameBackend> MakeFrameBackend(CWnd* pOwner) {
    return std::make_unique<QtFrameBackend>(pOwner);
}

}  // namespace qtbackend
