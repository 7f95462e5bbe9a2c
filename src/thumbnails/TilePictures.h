#pragma once
// The pictures the grid takes from the program's resources: the folder
// picture behind every folder tile (120 x 120) and the view-mode glyphs; and
// the picture of a tile whose file cannot be read.
#include "imaging/Bitmap24.h"

#include <QImage>

// A 24-bit copy of the folder picture.
Bitmap24 FolderPicture();
// What an image tile shows when its file cannot be read (damaged, truncated,
// empty or not an image): a page with a struck-out picture, 80 x 80.
const Bitmap24& UnreadablePicture();
// The glyph of view mode 0 (file list), 1 (thumbnails) or 2 (focal thumbnails).
QImage ViewModeGlyph(int mode);
