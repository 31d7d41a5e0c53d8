// The client widget of a frame: the kept picture and its resampled copy, the
// paints asked for and made, and the mouse, focus and key events as messages.

#include "platform/qt/QtClientWidget.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <vector>

#include "platform/draw/BitmapSurface.h"
#include "platform/qt/ImageConvert.h"
#include "platform/qt/QtKeys.h"
#include "platform/window/Commands.h"
#include "platform/window/Wnd.h"

namespace qtbackend {

namespace {
QRect RectOf(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

}  // namespace

QRegion RegionOf(std::span<const RECT> area) {
    QRegion region;
    for (const RECT& r : area) region += RectOf(r);
    return region;
}

ClientWidget::ClientWidget(FrameOwner* frame) : QWidget(frame->Widget()), m_frame(frame) {
    setMouseTracking(true);
    // The paint covers the whole client area: no background erase.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

void ClientWidget::AskUpdate(const QRegion& area, bool now) {
    m_asked += area;
    const QRegion widgetArea = ToWidget(area);
    m_askedWidget += widgetArea;
    if (now)
        repaint(widgetArea);
    else
        update(widgetArea);
}

void ClientWidget::SetFit(const ScreenFit& fit) {
    if (fit == m_fit) return;
    m_fit = fit;
    update();
}

QPoint ClientWidget::ToPicture(QPointF point) const { return m_fit.ToPicture(point, devicePixelRatioF()); }

int ClientWidget::WantedScale() const {
    const qreal ratio = devicePixelRatioF();
    const QSize picture = m_fit.Picture();
    if (picture.isEmpty()) return ratio > 1.0 ? 2 : 1;
    // The double-size art where the screen shows the picture at exactly twice
    // its size, pixel for pixel, with nothing resampled. Shown at any other
    // size (fitted to a screen too small for it, or a density other than 2)
    // the picture is painted from the plain art and resampled to the screen,
    // as it was before there was such art: a double-size picture resampled
    // would paint four times the pixels for the same resampling, and its
    // whole repaint would take longer (twice as long fitted on 3840 x 2160
    // at 2, half as long again at 3).
    return m_fit.ShownDevice(ratio) == picture * 2 ? 2 : 1;
}

int ClientWidget::PictureScale() const {
    const QSize picture = m_fit.Picture();
    if (!m_picture.isNull() && !picture.isEmpty()) {
        if (m_picture.size() == picture * 2) return 2;
        if (m_picture.size() == picture) return 1;
    }
    return WantedScale();
}

QSize ClientWidget::ImageSize() const { return m_fit.Picture() * PictureScale(); }

QRect ClientWidget::ToImage(const QRect& picture) const {
    const int scale = PictureScale();
    return QRect(picture.x() * scale, picture.y() * scale, picture.width() * scale, picture.height() * scale);
}

QRect ClientWidget::FromImage(const QRect& image) const {
    const int scale = PictureScale();
    if (scale == 1) return image;
    const int left = image.left() / scale;
    const int top = image.top() / scale;
    const int right = (image.x() + image.width() + scale - 1) / scale;
    const int bottom = (image.y() + image.height() + scale - 1) / scale;
    return QRect(left, top, right - left, bottom - top);
}

bool ClientWidget::Resampled() const {
    return !m_fit.Picture().isEmpty() && m_fit.ShownDevice(devicePixelRatioF()) != ImageSize();
}

const AreaScaler& ClientWidget::Scaler() const {
    const QSize device = m_fit.ShownDevice(devicePixelRatioF());
    const QSize from = ImageSize();
    if (m_scaler.From() != from || m_scaler.To() != device) m_scaler = AreaScaler(from, device);
    return m_scaler;
}

void ClientWidget::SetPicture(const BitmapSurface& picture, std::span<const RECT> area) {
    bool whole = false;
    if (!CopySurfaceAreaToImage(&picture, m_picture, area, &whole)) {
        m_picture = QImage();
        m_shown = QImage();
        return;
    }
    const QRegion copied = whole ? QRegion(m_picture.rect()) : RegionOf(area) & m_picture.rect();
    for (const QRect& r : copied) {
        m_pixelsCopied += static_cast<long long>(r.width()) * r.height();
        m_presented += FromImage(r);
    }
    if (Resampled())
        Resample(whole ? QRegion(m_picture.rect()) : copied);
    else
        m_shown = QImage();
}

namespace {
// From how many device pixels a resampling is shared out, and among how many
// threads (the window thread included).
constexpr long long kBandedPixels = 256 * 1024;
constexpr int kBands = 4;
}  // namespace

void ClientWidget::Resample(const QRegion& imageArea) {
    const AreaScaler& scaler = Scaler();
    const qreal ratio = devicePixelRatioF();
    if (m_picture.size() != scaler.From()) {
        m_shown = QImage();
        return;
    }
    QRegion device;
    if (m_shown.size() != scaler.To() || m_shown.format() != QImage::Format_RGB32) {
        m_shown = QImage(scaler.To(), QImage::Format_RGB32);
        device = QRegion(m_shown.rect());
    } else {
        for (const QRect& r : imageArea) device += scaler.ToResult(r);
    }
    m_shown.setDevicePixelRatio(ratio);
    for (const QRect& r : device) {
        const long long pixels = static_cast<long long>(r.width()) * r.height();
        // A change is made again here, on the window thread; a whole large
        // picture (a new fit, another screen, an exposure) is shared out
        // among a few threads that end with it, which shortens its wait.
        if (pixels >= kBandedPixels)
            scaler.ScaleInBands(m_picture, m_shown, r, kBands);
        else
            scaler.Scale(m_picture, m_shown, r);
        m_devicePixelsResampled += pixels;
    }
}

QRect ClientWidget::ToDevice(const QRect& widget) const {
    const qreal ratio = devicePixelRatioF();
    const int left = static_cast<int>(std::floor(widget.left() * ratio));
    const int top = static_cast<int>(std::floor(widget.top() * ratio));
    const int right = static_cast<int>(std::ceil((widget.left() + widget.width()) * ratio));
    const int bottom = static_cast<int>(std::ceil((widget.top() + widget.height()) * ratio));
    return QRect(left, top, right - left, bottom - top);
}

QRect ClientWidget::FromDevice(const QRect& device) const {
    const qreal ratio = devicePixelRatioF();
    // On a fractional ratio Qt rounds each widget rectangle to device pixels
    // itself: one more logical pixel each way keeps every changed device
    // pixel inside what it repaints.
    const int margin = ratio == std::floor(ratio) ? 0 : 1;
    const int left = static_cast<int>(std::floor(device.left() / ratio)) - margin;
    const int top = static_cast<int>(std::floor(device.top() / ratio)) - margin;
    const int right = static_cast<int>(std::ceil((device.left() + device.width()) / ratio)) + margin;
    const int bottom = static_cast<int>(std::ceil((device.top() + device.height()) / ratio)) + margin;
    return QRect(left, top, right - left, bottom - top) & rect();
}

QRegion ClientWidget::ToPicture(const QRegion& widgetArea) const {
    if (!Resampled() || widgetArea.isEmpty()) return widgetArea;
    const AreaScaler& scaler = Scaler();
    QRegion picture;
    for (const QRect& r : widgetArea) picture += FromImage(scaler.ToSource(ToDevice(r)));
    return picture;
}

QRegion ClientWidget::ToWidget(const QRegion& pictureArea) const {
    if (!Resampled() || pictureArea.isEmpty()) return pictureArea;
    const AreaScaler& scaler = Scaler();
    QRegion widget;
    for (const QRect& r : pictureArea) widget += FromDevice(scaler.ToResult(ToImage(r)));
    return widget;
}

void ClientWidget::paintEvent(QPaintEvent* event) {
    ++m_paintCount;
    // What was asked for is painted as asked. Anything else the window
    // system wants painted (the window shown, uncovered, resized or
    // rescaled) makes it a paint of the whole picture.
    const QRegion exposed = ToPicture(event->region());
    const QRegion painted = (event->region() - m_askedWidget).isEmpty()
                                ? exposed & m_asked
                                : QRegion(QRect(QPoint(0, 0), m_fit.Picture()));
    m_lastAsked = m_asked;
    m_lastPainted = painted;
    m_asked = QRegion();
    m_askedWidget = QRegion();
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
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Shown resampled: the exposed device pixels of the shown picture, which
    // the paint has brought up to date where the picture changed (one made
    // for another screen is made again first). Shown as it is: the exposed
    // pixels of the picture itself, which are the device pixels (one to one,
    // or twice the size on a screen of twice the density).
    const QImage* source = &m_picture;
    if (Resampled()) {
        if (!m_picture.isNull() && m_shown.size() != Scaler().To()) Resample(QRegion(m_picture.rect()));
        source = &m_shown;
    }
    if (source->isNull() || (!Resampled() && source->size() != ImageSize()))
        painter.fillRect(rect(), Qt::black);
    if (!source->isNull()) {
        const qreal ratio = devicePixelRatioF();
        for (const QRect& r : event->region()) {
            const QRect from = ToDevice(r) & source->rect();
            if (from.isEmpty()) continue;
            painter.drawImage(
                QRectF(from.x() / ratio, from.y() / ratio, from.width() / ratio, from.height() / ratio),
                *source, QRectF(from));
            m_devicePixelsDrawn += static_cast<long long>(from.width()) * from.height();
        }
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
    const QPoint p = ToPicture(event->position());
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

// The picture draws no focus indicator of Qt's: a focus change paints
// nothing (Qt's own handler would ask for the whole widget again).
void ClientWidget::focusInEvent(QFocusEvent* event) {
    (void)event;
    if (CWnd* owner = m_frame->Owner()) owner->SendMessage(WM_SETFOCUS);
}

void ClientWidget::focusOutEvent(QFocusEvent* event) { (void)event; }

void ClientWidget::keyPressEvent(QKeyEvent* event) {
    // Passed on whatever the window does with it: nobody above uses these
    // keys but the menu bar, which must keep seeing its own.
    event->ignore();
    CWnd* owner = m_frame->Owner();
    const UINT key = VirtualKeyOf(event->key());
    if (!owner || key == 0) return;
    MessageArgs args;
    args.message = WM_KEYDOWN;
    args.id = key;
    const Qt::KeyboardModifiers held = event->modifiers();
    if (held & Qt::ShiftModifier) args.flags |= MK_SHIFT;
    if (held & Qt::ControlModifier) args.flags |= MK_CONTROL;
    if (held & Qt::AltModifier) args.flags |= MK_ALT;
    owner->SendMessage(args);
}

}  // namespace qtbackend
