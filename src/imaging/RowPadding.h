#pragma once
// Zeroes the bytes after the pixels of each row, for bitmaps created
// uninitialised whose pixels a kernel then writes in full.
#include "imaging/Bitmap24.h"

#include <cstring>

inline void ClearRowPadding(Bitmap24& bitmap)
{
    const int used = bitmap.width() * 3;
    if (used == bitmap.stride())
        return;
    for (int y = 0; y < bitmap.height(); ++y)
        std::memset(bitmap.row(y) + used, 0, static_cast<std::size_t>(bitmap.stride() - used));
}
