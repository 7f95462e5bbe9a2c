#pragma once
// Painting a region onto a bitmap (clipped to the bitmap). The region of the
// pixels that differ from a colour is Region::OfNonColourPixels.
#include "imaging/Bitmap24.h"
#include "imaging/Region.h"

#include <cstdint>

// Every pixel of the region set to the colour.
void PaintRegion(Bitmap24& bitmap, const Region& region, uint32_t colour);
// The region's border painted with the colour: the pixels of the region that
// lose their place when the region is moved by penWidth left and right and by
// penHeight up and down and the copies are intersected with it.
void FrameRegion(Bitmap24& bitmap, const Region& region, uint32_t colour, int penWidth, int penHeight);
// Every pixel of the region inverted (c := 255 - c).
void InvertRegion(Bitmap24& bitmap, const Region& region);
