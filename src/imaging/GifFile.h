#pragma once
// GIF files through Qt's GIF reader: the first frame at full size as 24 bits
// (transparent pixels become white, the colour of an empty image control).
#include "imaging/Bitmap24.h"

#include <QString>

// False (with the reason in error) when the first frame cannot be decoded.
bool ReadGifFirstFrame(const QString& path, Bitmap24& out, QString* error = nullptr);
