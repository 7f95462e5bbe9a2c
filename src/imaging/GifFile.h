#pragma once
// GIF files through Qt's GIF reader: the first frame at full size as 24 bits
// (transparent pixels become white, the colour of an empty image control).
// A file whose first frame's LZW data could not fill the picture it declares
// (frame or screen) is refused before the reader allocates it.
#include "imaging/Bitmap24.h"

#include <QByteArray>
#include <QString>

// False (with the reason in error) when the first frame cannot be decoded.
bool DecodeGifFirstFrame(const QByteArray& bytes, Bitmap24& out, QString* error = nullptr);
bool ReadGifFirstFrame(const QString& path, Bitmap24& out, QString* error = nullptr);
