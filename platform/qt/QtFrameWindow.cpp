// The top-level window of a frame: menu commands and their states, F10, the
// fit to the screen and the window's place on it.

#include "platform/qt/QtFrameWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "platform/qt/QtClientWidget.h"
#include "platform/window/Commands.h"
#include "platform/window/Wnd.h"

namespace qtbackend {

FrameWindow::FrameWindow(CWnd* owner) : FrameOwner(owner), m_client(new ClientWidget(this)) {
    setCentralWidget(m_client);
    // Only the program sizes the window.
    setContextMenuPolicy(Qt::NoContextMenu);
    menuBar()->setContextMenuPolicy(Qt::PreventContextMenu);
    // F10 opens the first menu, as in the desktop programs of this platform
    // (Shift+F10, another key, stays the context menu's).
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    menuKey->setContext(Qt::WindowShortcut);
    menuKey->setAutoRepeat(false);
    connect(menuKey, &QShortcut::activated, this, [this] {
        const QList<QAction*> menus = menuBar()->actions();
        if (!menus.isEmpty()) menuBar()->setActiveAction(menus.first());
    });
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
        // A screen reader still hears an unchecked check item as one
        // (platform/qt/QtAccessible.cpp reads the property).
        action->setCheckable(state.m_nCheck != 0);
        action->setChecked(state.m_nCheck != 0);
        action->setProperty(kCheckItemProperty, state.m_bCheckChanged);
        if (state.m_bTextChanged) {
            const QString text = QString::fromStdString(state.m_strText);
            const qsizetype tab = text.indexOf(QLatin1Char('\t'));
            action->setText(tab < 0 ? text : text.left(tab));
        }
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

QSize FrameWindow::PictureSize() const { return m_pictureSize.isValid() ? m_pictureSize : m_client->size(); }

void FrameWindow::SetPictureSize(QSize size) {
    m_pictureSize = size;
    Refit();
}

int FrameWindow::MenuBarHeight(int width) const {
    QMenuBar* bar = menuBar();
    const int forWidth = bar->heightForWidth(width);
    const int natural = forWidth > 0 ? forWidth : bar->sizeHint().height();
    // On a fractional scale (1.25, 1.5, 1.75) the bar is made a little
    // taller where that puts the client area's top on a whole device pixel:
    // the picture's pixels then lie on the screen's, and the window, whose
    // device size is rounded from its logical size, holds every row of them.
    const qreal ratio = devicePixelRatioF();
    for (int height = natural; height < natural + 8; ++height) {
        const qreal device = height * ratio;
        if (std::abs(device - std::round(device)) < 1e-6) return height;
    }
    return natural;
}

QMargins FrameWindow::FrameMargins() const {
    // Asked of the window itself, in the scale of the screen it is on now.
    const QWindow* handle = windowHandle();
    if (!isVisible() || handle == nullptr) return {};
    return handle->frameMargins();
}

void FrameWindow::Refit() {
    if (!m_pictureSize.isValid()) return;
    QScreen* on = screen();
    const QMargins margins = FrameMargins();
    m_fitMargins = margins;
    ScreenFit fit(m_pictureSize);
    if (on != nullptr) {
        const QSize room = on->availableGeometry().size() -
                           QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
        fit = ScreenFit::Compute(m_pictureSize, room, [this](int width) { return MenuBarHeight(width); });
    }
    const QSize shown = fit.Shown();
    m_client->SetFit(fit);
    m_client->setFixedSize(shown);
    const int menu = MenuBarHeight(shown.width());
    menuBar()->setMinimumHeight(menu);
    const QSize total(shown.width(), shown.height() + menu);
    if (m_resizable) {
        resize(total);
    } else {
        setFixedSize(total);
    }
}

QPoint FrameWindow::InsideAvailableArea(QPoint at) const {
    const QScreen* on = screen();
    if (on == nullptr) return at;
    const QRect area = on->availableGeometry();
    const QSize size = frameGeometry().size();
    const int x = std::max(area.left(), std::min(at.x(), area.left() + area.width() - size.width()));
    const int y = std::max(area.top(), std::min(at.y(), area.top() + area.height() - size.height()));
    return QPoint(x, y);
}

std::string FrameWindow::ScreenName() const {
    const QScreen* on = screen();
    return on != nullptr ? on->name().toStdString() : std::string();
}

bool FrameWindow::MoveToScreen(const std::string& name) {
    for (QScreen* to : QGuiApplication::screens()) {
        if (to->name().toStdString() != name) continue;
        if (screen() != to) move(to->availableGeometry().topLeft());
        return true;
    }
    return false;
}

void FrameWindow::WatchScreen(QScreen* on) {
    if (on == m_watched) return;
    if (m_watched) QObject::disconnect(m_watched, nullptr, this, nullptr);
    m_watched = on;
    if (on == nullptr) return;
    // A change of the screen's size, of its panels or of its scale.
    connect(on, &QScreen::geometryChanged, this, &FrameWindow::RefitSoon);
    connect(on, &QScreen::availableGeometryChanged, this, &FrameWindow::RefitSoon);
    connect(on, &QScreen::logicalDotsPerInchChanged, this, &FrameWindow::RefitSoon);
}

void FrameWindow::RefitSoon() {
    // Once the change has been handled: a screen change arrives in the middle
    // of a move, whose own geometry would otherwise undo the new size.
    if (m_refitPending) return;
    m_refitPending = true;
    QTimer::singleShot(0, this, [this] {
        m_refitPending = false;
        WatchScreen(screen());
        Refit();
        m_client->update();
    });
}

bool FrameWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
        // Qt would repaint the whole window for the active and inactive
        // colours; the picture looks the same either way, so only the other
        // parts (the menu bar) hear of it, as Qt tells them.
        for (QObject* child : children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (widget != nullptr && widget != m_client && widget->isVisible() && !widget->isWindow())
                QCoreApplication::sendEvent(widget, event);
        }
        return true;
    }
    const bool handled = QMainWindow::event(event);
    switch (event->type()) {
        case QEvent::Show:
            WatchScreen(screen());
            Refit();
            break;
        case QEvent::ScreenChangeInternal:
            RefitSoon();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            // The window frame's size is known once the window manager has
            // framed the window (and may differ from screen to screen).
            if (FrameMargins() != m_fitMargins) Refit();
            break;
        default:
            break;
    }
    return handled;
}

void FrameWindow::closeEvent(QCloseEvent* event) {
    // The close box takes the same path as Exit: WM_CLOSE to the frame, whose
    // handler destroys the window.
    event->ignore();
    if (m_owner) m_owner->SendMessage(WM_CLOSE);
}

}  // namespace qtbackend
