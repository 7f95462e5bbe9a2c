#pragma once
// The smallest rectangle holding both; an empty one adds nothing.
#include "imaging/PixelRect.h"

#include <algorithm>

inline PixelRect UnitedRects(const PixelRect& a, const PixelRect& b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}
