// The toolkit's clipboard: Copy's picture as a PNG image, with its text.

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "platform/qt/QtToolkit.h"

void QtToolkit::SetClipboard(const ClipboardContent& content) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return;
    auto* data = new QMimeData;
    const std::size_t size =
        static_cast<std::size_t>(content.width) * static_cast<std::size_t>(content.height) * 4;
    if (content.width > 0 && content.height > 0 && content.rgba.size() == size) {
        // A deep copy: the content's bytes go when the call returns.
        const QImage image = QImage(content.rgba.data(), content.width, content.height, content.width * 4,
                                    QImage::Format_RGBA8888)
                                 .copy();
        // The PNG bytes themselves, so that a program asking for image/png
        // gets exactly these pixels; the image too, for the other picture
        // formats the clipboard offers from it.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (image.save(&buffer, "PNG")) data->setData(QStringLiteral("image/png"), png);
        data->setImageData(image);
    }
    data->setText(QString::fromStdString(content.text));
    clipboard->setMimeData(data, QClipboard::Clipboard);
}
