#pragma once
// Solid fills of the layer editor's bitmaps, clipped to the bitmap.
#include "imaging/Bitmap24.h"
#include "imaging/Region.h"

#include <cstdint>

// Every pixel of the rectangle, respectively the region, to the colour
// (0x00BBGGRR).
void FillRectColour(Bitmap24& bitmap, const PixelRect& rect, uint32_t colour);
void FillRegionColour(Bitmap24& bitmap, const Region& region, uint32_t colour);

inline constexpr uint32_t kWhite = 0x00FFFFFF;
inline constexpr uint32_t kBlack = 0;
