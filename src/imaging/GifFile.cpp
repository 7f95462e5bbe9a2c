#include "imaging/GifFile.h"

#include "imaging/ImageLimits.h"

#include <QImageReader>
#include <QPainter>

bool ReadGifFirstFrame(const QString& path, Bitmap24& out, QString* error)
{
    RaiseQtImageAllocationLimit();
    // The extension decides the decoder; the contents are not sniffed.
    QImageReader reader(path, "gif");
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (size.isValid() && !FitsDecodeLimit(size.width(), size.height())) {
        if (error)
            *error = QStringLiteral("Picture too large");
        return false;
    }
    QImage frame = reader.read();
    if (frame.isNull()) {
        if (error)
            *error = reader.errorString();
        return false;
    }
    if (frame.hasAlphaChannel()) {
        QImage opaque(frame.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, frame);
        painter.end();
        frame = opaque;
    }
    out = Bitmap24::fromQImage(frame);
    return true;
}
