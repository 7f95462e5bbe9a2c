#include "viewer/ViewerPictureRead.h"

#include "imaging/QtPictureRead.h"
#include "imaging/WmfFile.h"

#include <QFileInfo>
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
    QImage image = ReadQtPicture(path, QFileInfo(path).suffix().toLatin1(), PictureFormat::FromContents);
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
