#pragma once
// Windows metafiles rendered in process by libwmf at 96 dots per inch on a
// white 24-bit bitmap. A file libwmf cannot parse, or whose picture would
// pass kMaxDecodedBytes, is a failed read.
#include "imaging/Bitmap24.h"

#include <QString>

bool RenderWmfFile(const QString& path, Bitmap24& out, QString* error = nullptr);
