#pragma once
// Picture files read through Qt's readers (PNG, ICO and the other formats
// without a reader of the program's own). The file is read whole first (a
// file that shrinks or whose disk goes away while it is decoded cannot stop
// the program), a PNG whose compressed data could not fill its picture is
// refused, and so is a picture past kMaxDecodedBytes, before the reader
// allocates it. Camera and web formats (TIFF, WebP) come out upright: the
// orientation they carry is applied.
#include "imaging/Bitmap24.h"

#include <QByteArray>
#include <QImage>
#include <QString>

enum class PictureFormat { FromType, FromContents };

// Null when the file cannot be read. format is the file's type ("png");
// FromContents lets the contents decide, the type serving when they cannot.
QImage ReadQtPicture(const QString& path, const QByteArray& format, PictureFormat decide);

// A picture as 24 bits, transparent parts drawn on white.
Bitmap24 FlattenOnWhite(QImage image);
