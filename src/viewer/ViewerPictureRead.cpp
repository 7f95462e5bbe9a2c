/*
 * Reads a picture by one of two routes: names ending in .wmf are rendered, and the rest go through
 * Qt and are flattened on white.
 */
#include "viewer/ViewerPictureRead.h"

#include "imaging/QtPictureRead.h"
#include "imaging/WmfFile.h"

#include <QFileInfo>

bool ReadOtherPicture(const QString& path, Picture& picture)
{
    // Cleared first, so both failure returns leave it empty.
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
    picture = Picture(FlattenOnWhite(std::move(image)));
    return true;
}
