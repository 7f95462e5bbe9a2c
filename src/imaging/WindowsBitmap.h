#pragma once
// Windows bitmap (".bmp") files. Reading keeps the file's depth: a 24-bit
// uncompressed file becomes a Bitmap24 picture directly, other depths and
// compressions go through Qt's reader and stay at their bit count. Headers
// are checked before anything is allocated: a picture past kMaxDecodedBytes
// or an uncompressed one whose pixel rows would run past the end of the file
// is a failed read.
#include "imaging/Picture.h"

#include <QByteArray>
#include <QString>

// False (with the reason in error) when the file cannot be read as a bitmap.
bool ReadWindowsBitmap(const QString& path, Picture& out, QString* error = nullptr);
bool DecodeWindowsBitmap(const QByteArray& bytes, Picture& out, QString* error = nullptr);

// A 24-bit bottom-up uncompressed bitmap file.
QByteArray EncodeWindowsBitmap(const Bitmap24& bitmap);
// A 24-bit picture as above; other depths as Qt writes them (1 and 8 bits
// with their palette, deeper pictures as 24 bits). Empty on failure.
QByteArray EncodeWindowsBitmap(const Picture& picture);
