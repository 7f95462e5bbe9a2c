#include "imaging/QtPictureRead.h"

#include "imaging/ImageLimits.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

QImage ReadQtPicture(const QString& path, const QByteArray& format, PictureFormat decide)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (!PngDataCanFill(bytes))
        return {};
    RaiseQtImageAllocationLimit();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    if (decide == PictureFormat::FromContents)
        reader.setDecideFormatFromContent(true);
    else
        reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (size.isValid() && !FitsDecodeLimit(size.width(), size.height()))
        return {};
    return reader.read();
}
