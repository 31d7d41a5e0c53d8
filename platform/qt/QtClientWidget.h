#pragma once
// The client widget of a frame: it shows the painted picture (as it is, or
// resampled to the screen's device pixels), asks for paints, and turns mouse,
// focus and key events into the window layer's messages.

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <span>

#include "platform/draw/WinTypes.h"
#include "platform/qt/AreaScaler.h"
#include "platform/qt/QtFrameOwner.h"
#include "platform/qt/ScreenFit.h"

class AccessibleGrid;
struct BitmapSurface;

namespace qtbackend {

// The window layer's rectangles as a Qt region.
QRegion RegionOf(std::span<const RECT> area);

class ClientWidget : public QWidget {
public:
    // A child of the frame's top-level window (platform/qt/QtFrameWindow.h).
    explicit ClientWidget(FrameOwner* frame);
    // Asks for the area (picture pixels) to be painted: at the next paint, or
    // now.
    void AskUpdate(const QRegion& area, bool now);
    // Copies the painted area (its pixels) of the finished picture into the
    // image the widget keeps from paint to paint (all of it when the image is
    // new or the picture's size changed). The picture is the fit's picture
    // size (logical pixels) times its scale, 1 or 2.
    void SetPicture(const BitmapSurface& picture, std::span<const RECT> area);
    const QImage& Picture() const { return m_picture; }
    // The scale a picture is wanted at: 2 where the screen shows it at
    // exactly twice its size in device pixels (pixel for pixel, nothing
    // resampled), 1 otherwise (resampled to the screen where it is not shown
    // as it is); before there is a fit, 2 on a screen whose device pixel
    // ratio is above 1.
    int WantedScale() const;
    // The scale of the kept picture (the wanted one before there is any).
    int PictureScale() const;
    // The picture as the screen shows it, in device pixels, while that is
    // not the picture itself (scaled to fit, or on a screen whose device
    // pixel ratio is not 1): kept from paint to paint like the picture, and
    // made again only where the picture changed. Null otherwise.
    const QImage& Shown() const { return m_shown; }
    // Is the picture shown resampled (Shown() above) rather than as it is?
    bool Resampled() const;
    int PaintCount() const { return m_paintCount; }
    FrameWindow* Frame() const { return m_frame->Window(); }
    // The grid a screen reader reads here (platform/window/AccessibleGrid.h); nullptr for none.
    AccessibleGrid* Grid() const { return m_grid; }
    void SetGrid(AccessibleGrid* grid) { m_grid = grid; }
    // How the picture is shown; the client widget's size is its Shown().
    const ScreenFit& Fit() const { return m_fit; }
    void SetFit(const ScreenFit& fit);
    // The picture pixel under a client point (logical pixels).
    QPoint ToPicture(QPointF point) const;
    // What the last paint was asked for, and what it painted (picture
    // pixels): the same, unless the window system needed more, when it
    // painted the whole picture.
    const QRegion& LastAskedArea() const { return m_lastAsked; }
    const QRegion& LastPaintedArea() const { return m_lastPainted; }
    // Pixels of the picture copied into the image, in all; device pixels
    // resampled into the shown picture; device pixels drawn into the
    // window's backing store, which is what reaches the window system.
    long long PixelsCopied() const { return m_pixelsCopied; }
    long long DevicePixelsResampled() const { return m_devicePixelsResampled; }
    long long DevicePixelsDrawn() const { return m_devicePixelsDrawn; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Every key that is no shortcut goes to the window as WM_KEYDOWN, then on
    // to the parent widgets as before (the menu bar keeps Alt and F10).
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A mouse message at the event's point, in client coordinates.
    void SendMouse(unsigned message, QMouseEvent* event);

    // Between the widget's coordinates, in which Qt updates and paints, and
    // the picture's pixels, in which the window layer works: the same, one
    // picture pixel to one unit of the widget, while the picture is shown
    // as it is. While it is resampled, ToWidget gives the widget area whose
    // device pixels a change of the picture area alters (the resampling's
    // reach included), and ToPicture the picture pixels that the device
    // pixels of a widget area are made from.
    QRegion ToPicture(const QRegion& widgetArea) const;
    QRegion ToWidget(const QRegion& pictureArea) const;
    // A widget rectangle's device pixels, and the widget rectangle that
    // covers a rectangle of device pixels (both rounded outwards).
    QRect ToDevice(const QRect& widget) const;
    QRect FromDevice(const QRect& device) const;
    // The resampling from the picture to the shown picture's device pixels,
    // made again when either size changed (a new fit, another screen).
    const AreaScaler& Scaler() const;
    // Brings the shown picture up to date for a change of the kept image's
    // area, in its pixels (the whole of it when the shown picture is new or
    // of another size).
    void Resample(const QRegion& imageArea);
    // Between the picture's logical pixels and the kept image's (times its
    // scale); towards logical pixels rounded outwards.
    QRect ToImage(const QRect& picture) const;
    QRect FromImage(const QRect& image) const;
    // The picture's size in the kept image's pixels.
    QSize ImageSize() const;

    FrameOwner* m_frame;
    QImage m_picture;
    ScreenFit m_fit;
    int m_paintCount = 0;
    AccessibleGrid* m_grid = nullptr;
    QImage m_shown;
    mutable AreaScaler m_scaler;
    QRegion m_asked;        // asked for since the last paint
    QRegion m_askedWidget;  // the same, as the widget area handed to Qt
    QRegion m_presented;    // copied into the image during the paint under way
    QRegion m_lastAsked;
    QRegion m_lastPainted;
    long long m_pixelsCopied = 0;
    long long m_devicePixelsResampled = 0;
    long long m_devicePixelsDrawn = 0;
};

}  // namespace qtbackend
