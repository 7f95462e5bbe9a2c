#pragma once
// The layer editor's per-pixel routines that work through a mask: a grey
// bitmap whose blue byte m says how transparent each pixel is (0 opaque, 255
// fully transparent). Rectangles are left, top inclusive, right, bottom
// exclusive; every routine clips to the bitmaps it touches. Rounding is to
// the nearest integer, ties to even.
#include "imaging/Bitmap24.h"
#include "imaging/PixelRect.h"

#include <cstdint>

class Region;

// Sets each target pixel of the rectangle to colour where every channel of
// the source pixel lies strictly within tolerance of the key colour's
// (k - tolerance < v < k + tolerance). Colours are 0x00BBGGRR.
void SelectColourRange(const Bitmap24& source, Bitmap24& target, const PixelRect& rect, int tolerance,
                       uint32_t colour, uint32_t keyColour);

// Painting with per-stroke coverage: the mask first takes the target's size
// (new pixels black). With g = round(opacity·255) and, per pixel, h = (g - m)/255:
// where h != 0 the mask pixel becomes g (when writeMask is set) and every
// target channel c := round((1 - h)·c + h·colour channel), limited to 0..255.
void TintByMask(Bitmap24& target, Bitmap24& mask, const PixelRect& rect, bool writeMask, uint32_t colour,
                double opacity);

// Layer blending: the destination rectangle reads the source and the mask
// (which share coordinates) from (sourceX, sourceY) on. Per pixel
// t = (1 - m/255)·(1 - transparency); t = 0 leaves the destination, t >= 1
// copies the source, otherwise d := round(t·s + (1 - t)·d) per channel,
// rounded to nearest with ties to even on the double result. transparency
// lies in 0..1. Row at a time, vectorised, for pictures of any size.
void BlendRectWithMask(const Bitmap24& source, const Bitmap24& mask, Bitmap24& destination, const PixelRect& rect,
                       int sourceX, int sourceY, double transparency);

// The destination rectangle reads the source and the mask from (sourceX,
// sourceY) on. The mask is first replaced by a copy of the source when its
// width plus height differs from the source's. m = 0 copies the source pixel,
// m = 255 keeps the destination, otherwise each channel :=
// round((1 - m/255)·s + (m/255)·d), except that a blended blue of 0 leaves
// blue unchanged and a blended green of 0 leaves green and red unchanged.
void CompositeThroughMask(const Bitmap24& source, Bitmap24& destination, Bitmap24& mask, const PixelRect& rect,
                          int sourceX, int sourceY);

// Same mask rule; every destination pixel whose mask value is not 255 is
// inverted (c := 255 - c).
void InvertThroughMask(const Bitmap24& source, Bitmap24& destination, Bitmap24& mask, const PixelRect& rect,
                       int sourceX, int sourceY);

// Region forms: the rectangle routine per rectangle of the region, (sourceX,
// sourceY) being the source position of the region's bounding box's top-left.
void BlendRegionWithMask(const Bitmap24& source, const Bitmap24& mask, Bitmap24& destination, const Region& region,
                         int sourceX, int sourceY, double transparency);
void CompositeRegionThroughMask(const Bitmap24& source, Bitmap24& destination, Bitmap24& mask,
                                const Region& region, int sourceX, int sourceY);
void InvertRegionThroughMask(const Bitmap24& source, Bitmap24& destination, Bitmap24& mask, const Region& region,
                             int sourceX, int sourceY);
