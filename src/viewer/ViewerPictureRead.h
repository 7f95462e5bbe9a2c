#pragma once
// Pictures the viewer opens outside the main image routes (PNG, ICO, WMF and
// any other format Qt's readers recognise by content), as 24 bits with
// transparent parts on white (read as ReadQtPicture reads them).
#include "imaging/Picture.h"

#include <QString>

// False (picture left empty) when the file cannot be read.
bool ReadOtherPicture(const QString& path, Picture& picture);
