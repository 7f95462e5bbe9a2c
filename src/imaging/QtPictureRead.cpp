/*
 * Decodes a picture file from a copy held in memory and flattens the result onto white. The size
 * is tested before any pixels are decoded, and each refusal returns a null image.
 */
#include "imaging/QtPictureRead.h"

#include "imaging/ImageLimits.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>

namespace {

bool isPhotoFormat(const QByteArray& format)
{
    const QByteArray lower = format.toLower();
    return lower == "tif" || lower == "tiff" || lower == "webp";
}

} // namespace

QImage ReadQtPicture(const QString& path, const QByteArray& format, PictureFormat decide)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (!PngDataCanFill(bytes))
        return {};
    RaiseQtImageAllocationLimit();
    // The reader keeps a pointer to this buffer, so the buffer is declared first and outlives it.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    if (decide == PictureFormat::FromContents)
        reader.setDecideFormatFromContent(true);
    else
        reader.setAutoDetectImageFormat(false);
    if (isPhotoFormat(format))
        reader.setAutoTransform(true);
    // A format that cannot tell its size up front gives an invalid size here and goes on to read()
    // untested.
    const QSize size = reader.size();
    if (size.isValid() && !FitsDecodeLimit(size.width(), size.height()))
        return {};
    return reader.read();
}

Bitmap24 FlattenOnWhite(QImage image)
{
    if (image.hasAlphaChannel()) {
        QImage onWhite(image.size(), QImage::Format_RGB32);
        onWhite.fill(Qt::white);
        QPainter painter(&onWhite);
        painter.drawImage(0, 0, image);
        // Painting has to end before the image is handed on.
        painter.end();
        image = onWhite;
    }
    return Bitmap24::fromQImage(image);
}
