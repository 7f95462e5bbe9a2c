#pragma once
// EXIF orientation (values 1..8): how a picture's stored rows are turned to
// stand upright. 1 is upright already; 2..4 mirror or turn half round and keep
// the sides; 5..8 swap width and height. Any other value counts as 1.
#include "imaging/Bitmap24.h"

#include <QSize>
#include <cstdint>

// The value itself for 1..8, 1 for anything else.
int ValidOrientation(int orientation);
// True for 5..8 (the upright picture is height x width of the stored one).
bool OrientationSwapsSides(int orientation);
// The upright size of a width x height stored picture.
QSize UprightSize(int width, int height, int orientation);

// Writes `count` stored rows of blue, green, red pixels (rows[i] is stored
// row firstRow + i of a storedWidth x storedHeight picture) to their upright
// places in `out`, which already has the upright size. Lets a decoder turn a
// picture while it decodes it, without a second full-size buffer.
void PlaceStoredRows(Bitmap24& out, const uint8_t* const* rows, int count, int firstRow, int storedWidth,
                     int storedHeight, int orientation);

// The upright copy of a stored picture (the picture itself, moved, for 1).
Bitmap24 UprightBitmap(Bitmap24 stored, int orientation);
