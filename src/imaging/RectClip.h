#pragma once
// Clipping shared by the routines that read a source at an offset and write a
// destination rectangle.
#include "imaging/PixelRect.h"

#include <algorithm>

// Cuts the destination rectangle (whose top-left pixel reads the source at
// sourceX, sourceY) to the part where both positions lie inside their
// bitmaps, moving the source position along. False when nothing is left.
inline bool ClipRectPair(PixelRect& dest, int& sourceX, int& sourceY, int destWidth, int destHeight,
                         int sourceWidth, int sourceHeight)
{
    if (dest.left < 0) {
        sourceX -= dest.left;
        dest.left = 0;
    }
    if (dest.top < 0) {
        sourceY -= dest.top;
        dest.top = 0;
    }
    if (sourceX < 0) {
        dest.left -= sourceX;
        sourceX = 0;
    }
    if (sourceY < 0) {
        dest.top -= sourceY;
        sourceY = 0;
    }
    dest.right = std::min({dest.right, destWidth, dest.left + (sourceWidth - sourceX)});
    dest.bottom = std::min({dest.bottom, destHeight, dest.top + (sourceHeight - sourceY)});
    return !dest.isEmpty();
}
