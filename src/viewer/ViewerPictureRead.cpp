#include "viewer/ViewerPictureRead.h"

#include "imaging/ImageLimits.h"
#include "imaging/WmfFile.h"

#include <QImageReader>
#include <QPainter>

bool ReadOtherPicture(const QString& path, Picture& picture)
{
    picture.clear();
    Bitmap24 bitmap;
    if (path.endsWith(QLatin1String(".wmf"), Qt::CaseInsensitive)) {
        if (!RenderWmfFile(path, bitmap))
            return false;
        picture = Picture(std::move(bitmap));
        return true;
    }
    RaiseQtImageAllocationLimit();
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (size.isValid() && !FitsDecodeLimit(size.width(), size.height()))
        return false;
    QImage image = reader.read();
    if (image.isNull())
        return false;
    if (image.hasAlphaChannel()) {
        QImage onWhite(image.size(), QImage::Format_RGB32);
        onWhite.fill(Qt::white);
        QPainter painter(&onWhite);
        painter.drawImage(0, 0, image);
        painter.end();
        image = onWhite;
    }
    picture = Picture(Bitmap24::fromQImage(image));
    return true;
}
