#pragma once
// Windows metafiles rendered in process by libwmf at 96 dots per inch on a
// white 24-bit bitmap. A file libwmf cannot parse, whose picture would pass
// kMaxDecodedBytes, or whose drawing passes its budget (outlines drawn with
// pens that make them cost seconds, or a million records), is a failed read.
#include "imaging/Bitmap24.h"

#include <QByteArray>
#include <QString>

bool RenderWmfFile(const QString& path, Bitmap24& out, QString* error = nullptr);
// The same for the file's bytes (libwmf reads them in place).
bool RenderWmfBytes(QByteArray bytes, Bitmap24& out, QString* error = nullptr);
